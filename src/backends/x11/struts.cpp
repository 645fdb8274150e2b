#include "backends/x11/struts.h"

#include <algorithm>

namespace tarvo::x11 {
namespace {

// Whether [a0, a1] (inclusive, as struts give it) meets [b0, b1).
bool overlaps(double a0, double a1, double b0, double b1) {
    return a0 < b1 && a1 >= b0;
}

}  // namespace

Strut Strut::partial(const std::vector<std::uint32_t>& v) {
    Strut s;
    for (std::size_t i = 0; i < s.values.size() && i < v.size(); ++i) s.values[i] = v[i];
    return s;
}

Strut Strut::full(const std::vector<std::uint32_t>& v, std::uint32_t rootWidth,
                  std::uint32_t rootHeight) {
    Strut s;
    for (std::size_t i = 0; i < 4 && i < v.size(); ++i) s.values[i] = v[i];
    const std::uint32_t maxY = rootHeight ? rootHeight - 1 : 0;
    const std::uint32_t maxX = rootWidth ? rootWidth - 1 : 0;
    s.values[5] = s.values[7] = maxY;
    s.values[9] = s.values[11] = maxX;
    return s;
}

Rect usableArea(const Rect& monitor, const std::vector<Strut>& struts, double rootWidth,
                double rootHeight, const std::optional<Rect>& workArea) {
    // Struts come from other clients, any of which may declare nonsense: a
    // cut never reaches past the monitor, and one that would leave less
    // than this share of it is ignored.
    const double minWidth = monitor.width() * minimumUsableShare;
    const double minHeight = monitor.height() * minimumUsableShare;
    double x0 = monitor.minX(), y0 = monitor.minY(), x1 = monitor.maxX(), y1 = monitor.maxY();
    for (const Strut& strut : struts) {
        const auto& v = strut.values;
        const double left = v[0], right = v[1], top = v[2], bottom = v[3];
        double cx0 = x0, cy0 = y0, cx1 = x1, cy1 = y1;
        if (left > 0 && monitor.minX() < left &&
            overlaps(v[4], v[5], monitor.minY(), monitor.maxY())) {
            cx0 = std::max(cx0, std::min(left, monitor.maxX()));
        }
        if (right > 0 && monitor.maxX() > rootWidth - right &&
            overlaps(v[6], v[7], monitor.minY(), monitor.maxY())) {
            cx1 = std::min(cx1, std::max(rootWidth - right, monitor.minX()));
        }
        if (top > 0 && monitor.minY() < top &&
            overlaps(v[8], v[9], monitor.minX(), monitor.maxX())) {
            cy0 = std::max(cy0, std::min(top, monitor.maxY()));
        }
        if (bottom > 0 && monitor.maxY() > rootHeight - bottom &&
            overlaps(v[10], v[11], monitor.minX(), monitor.maxX())) {
            cy1 = std::min(cy1, std::max(rootHeight - bottom, monitor.minY()));
        }
        if (cx1 - cx0 < minWidth || cy1 - cy0 < minHeight) continue;
        x0 = cx0, y0 = cy0, x1 = cx1, y1 = cy1;
    }
    if (!workArea || workArea->width() <= 0 || workArea->height() <= 0) {
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // The work area the struts alone explain, as a window manager computes
    // it: the root less the widest strut on each side.
    double left = 0, right = 0, top = 0, bottom = 0;
    for (const Strut& strut : struts) {
        left = std::max(left, double(strut.values[0]));
        right = std::max(right, double(strut.values[1]));
        top = std::max(top, double(strut.values[2]));
        bottom = std::max(bottom, double(strut.values[3]));
    }
    const Rect& w = *workArea;
    // Each side where the work area is tighter, and the monitor reaches
    // past its edge, is a band the window manager keeps for itself.
    double cx0 = x0, cy0 = y0, cx1 = x1, cy1 = y1;
    if (w.minX() > left && w.minX() > cx0) cx0 = std::min(w.minX(), cx1);
    if (w.maxX() < rootWidth - right && w.maxX() < cx1) cx1 = std::max(w.maxX(), cx0);
    if (w.minY() > top && w.minY() > cy0) cy0 = std::min(w.minY(), cy1);
    if (w.maxY() < rootHeight - bottom && w.maxY() < cy1) cy1 = std::max(w.maxY(), cy0);
    if (cx1 - cx0 < minWidth || cy1 - cy0 < minHeight) return {x0, y0, x1 - x0, y1 - y0};
    return {cx0, cy0, cx1 - cx0, cy1 - cy0};
}

std::optional<Rect> clippedToRoot(const Rect& monitor, double rootWidth, double rootHeight) {
    const double x0 = std::max(monitor.minX(), 0.0);
    const double y0 = std::max(monitor.minY(), 0.0);
    const double x1 = std::min(monitor.maxX(), rootWidth);
    const double y1 = std::min(monitor.maxY(), rootHeight);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace tarvo::x11
