#include <cmath>

#include "windows/window_snapper.h"

namespace tarvo {
namespace {

bool close(double a, double b) {
    return std::abs(a - b) < WindowSnapper::tolerance;
}

}  // namespace

std::optional<FreeSide> WindowSnapper::freeSide(const Rect& f, const Rect& a) {
    // Side by side: full height, not full width.
    if (close(f.minY(), a.minY()) && close(f.height(), a.height()) &&
        f.width() < a.width() - tolerance) {
        if (close(f.minX(), a.minX())) {
            return FreeSide{SnapPosition::right,
                            {f.maxX(), a.minY(), a.maxX() - f.maxX(), a.height()}};
        }
        if (close(f.maxX(), a.maxX())) {
            return FreeSide{SnapPosition::left,
                            {a.minX(), a.minY(), f.minX() - a.minX(), a.height()}};
        }
    }
    // One above the other: full width, not full height.
    if (close(f.minX(), a.minX()) && close(f.width(), a.width()) &&
        f.height() < a.height() - tolerance) {
        if (close(f.minY(), a.minY())) {
            return FreeSide{SnapPosition::bottom,
                            {a.minX(), f.maxY(), a.width(), a.maxY() - f.maxY()}};
        }
        if (close(f.maxY(), a.maxY())) {
            return FreeSide{SnapPosition::top,
                            {a.minX(), a.minY(), a.width(), f.minY() - a.minY()}};
        }
    }
    return std::nullopt;
}

std::optional<Element> WindowSnapper::windowFilling(const Rect& frame,
                                                    const Element& excluding) const {
    const Accessibility::Operation operation(ax_);
    for (const WindowEntry& entry : allWindows()) {
        if (entry.window == excluding) continue;
        const auto other = frameOf(entry.window);
        if (other && nearlyEqual(*other, frame)) return entry.window;
    }
    return std::nullopt;
}

void WindowSnapper::swap(const Element& a, const Element& b, std::function<void()> settled) {
    const Accessibility::Operation operation(ax_);
    const auto fa = frameOf(a);
    const auto fb = frameOf(b);
    if (!fa || !fb) {
        if (settled) settled();
        return;
    }
    memory_.erase(a);
    memory_.erase(b);
    animate({{a, *fa, *fb}, {b, *fb, *fa}}, moveDuration, std::move(settled));
}

std::optional<Rect> WindowSnapper::neighbor(const Rect& area, bool toRight,
                                            const std::vector<Rect>& areas) {
    const double mid = area.midX();
    std::optional<Rect> best;
    double bestDistance = 0;
    for (const Rect& candidate : areas) {
        const double m = candidate.midX();
        if (toRight ? !(m > mid) : !(m < mid)) continue;
        const double distance = std::abs(m - mid);
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace tarvo
