#include <algorithm>
#include <utility>

#include "windows/window_snapper.h"

namespace tarvo {
// Every conversion reads the arrangement afresh, so a change applies at once.
using ScreenSpace::flipHeight;

Rect WindowSnapper::flip(const Rect& rect) const {
    return ScreenSpace::flip(rect, flipHeight(displays_.screens()));
}

std::vector<Rect> WindowSnapper::visibleAreas() const {
    const Accessibility::Operation operation(ax_);
    const auto screens = displays_.screens();
    const double height = flipHeight(screens);
    std::vector<Rect> areas;
    areas.reserve(screens.size());
    for (const Display& d : screens) areas.push_back(ScreenSpace::flip(d.visibleFrame, height));
    return areas;
}

std::optional<Rect> WindowSnapper::visibleArea(const Rect& frame) const {
    const Accessibility::Operation operation(ax_);
    const auto screens = displays_.screens();
    const double height = flipHeight(screens);
    const Point centre{frame.midX(), frame.midY()};
    for (const Display& d : screens) {
        if (ScreenSpace::flip(d.frame, height).contains(centre))
            return ScreenSpace::flip(d.visibleFrame, height);
    }
    if (const auto main = displays_.mainScreen())
        return ScreenSpace::flip(main->visibleFrame, height);
    return std::nullopt;
}

std::optional<Rect> WindowSnapper::map(const Rect& frame, const Rect& from, const Rect& to) {
    // A source area without extent has no proportions to carry over; the
    // quotient would put infinite or undefined frames on the window.
    if (from.width() == 0 || from.height() == 0) return std::nullopt;
    const double sx = to.width() / from.width();
    const double sy = to.height() / from.height();
    // A window partly off its old area (the window manager may have stopped
    // it short of a monitor's edge) is carried over inside the new one: a
    // target outside the usable area is one the window manager would not
    // honour, or one that hides the window under a panel or off the screen.
    const auto inside = [](double at, double length, double start, double extent) {
        const double kept = std::min(length, extent);
        return std::pair{std::clamp(at, start, start + extent - kept), kept};
    };
    const auto [x, w] = inside(to.minX() + (frame.minX() - from.minX()) * sx, frame.width() * sx,
                               to.minX(), to.width());
    const auto [y, h] = inside(to.minY() + (frame.minY() - from.minY()) * sy, frame.height() * sy,
                               to.minY(), to.height());
    return Rect{x, y, w, h};
}

}  // namespace tarvo
