#include "core/geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarvo {

bool Rect::isFinite() const {
    return std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(size.width) &&
           std::isfinite(size.height);
}

Rect Rect::standardized() const {
    Rect r = *this;
    if (r.size.width < 0) {
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.size.height < 0) {
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    return r;
}

double Rect::minX() const {
    return standardized().origin.x;
}
double Rect::midX() const {
    const Rect r = standardized();
    return r.origin.x + r.size.width / 2;
}
double Rect::maxX() const {
    const Rect r = standardized();
    return r.origin.x + r.size.width;
}
double Rect::minY() const {
    return standardized().origin.y;
}
double Rect::midY() const {
    const Rect r = standardized();
    return r.origin.y + r.size.height / 2;
}
double Rect::maxY() const {
    const Rect r = standardized();
    return r.origin.y + r.size.height;
}
double Rect::width() const {
    return standardized().size.width;
}
double Rect::height() const {
    return standardized().size.height;
}

Rect Rect::insetBy(double dx, double dy) const {
    const Rect r = standardized();
    // An inset past the middle leaves an empty rectangle at the centre of
    // that axis, never a negative size (which would turn the rectangle
    // inside out for every reader of its edges).
    const auto axis = [](double origin, double length, double d) {
        const double inner = length - 2 * d;
        return inner >= 0 ? std::pair{origin + d, inner} : std::pair{origin + length / 2, 0.0};
    };
    const auto [x, w] = axis(r.origin.x, r.size.width, dx);
    const auto [y, h] = axis(r.origin.y, r.size.height, dy);
    return {x, y, w, h};
}

Rect Rect::offsetBy(double dx, double dy) const {
    const Rect r = standardized();
    return {r.origin.x + dx, r.origin.y + dy, r.size.width, r.size.height};
}

Rect Rect::unionWith(const Rect& other) const {
    const double x0 = std::min(minX(), other.minX());
    const double y0 = std::min(minY(), other.minY());
    const double x1 = std::max(maxX(), other.maxX());
    const double y1 = std::max(maxY(), other.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Rect::contains(Point p) const {
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

std::ostream& operator<<(std::ostream& os, const Point& p) {
    return os << "(" << p.x << ", " << p.y << ")";
}
std::ostream& operator<<(std::ostream& os, const Size& s) {
    return os << "(" << s.width << " x " << s.height << ")";
}
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", "
              << r.size.height << ")";
}

}  // namespace tarvo
