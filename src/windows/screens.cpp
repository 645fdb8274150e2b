#include "windows/window_snapper.h"

namespace tarvo {
namespace {

// The primary display's top edge in screen space; every conversion reads it
// afresh so a change of arrangement applies at once.
double flipHeight(const std::vector<Display>& screens) {
    return screens.empty() ? 0 : screens.front().frame.maxY();
}

Rect flipped(const Rect& rect, double height) {
    return {rect.minX(), height - rect.maxY(), rect.width(), rect.height()};
}

}  // namespace

Rect WindowSnapper::flip(const Rect& rect) const {
    return flipped(rect, flipHeight(displays_.screens()));
}

std::vector<Rect> WindowSnapper::visibleAreas() const {
    const auto screens = displays_.screens();
    const double height = flipHeight(screens);
    std::vector<Rect> areas;
    areas.reserve(screens.size());
    for (const Display& d : screens) areas.push_back(flipped(d.visibleFrame, height));
    return areas;
}

std::optional<Rect> WindowSnapper::visibleArea(const Rect& frame) const {
    const auto screens = displays_.screens();
    const double height = flipHeight(screens);
    const Point centre{frame.midX(), frame.midY()};
    for (const Display& d : screens) {
        if (flipped(d.frame, height).contains(centre)) return flipped(d.visibleFrame, height);
    }
    if (const auto main = displays_.mainScreen()) return flipped(main->visibleFrame, height);
    return std::nullopt;
}

std::optional<Rect> WindowSnapper::map(const Rect& frame, const Rect& from, const Rect& to) {
    // A source area without extent has no proportions to carry over; the
    // quotient would put infinite or undefined frames on the window.
    if (from.width() == 0 || from.height() == 0) return std::nullopt;
    const double sx = to.width() / from.width();
    const double sy = to.height() / from.height();
    return Rect{to.minX() + (frame.minX() - from.minX()) * sx,
                to.minY() + (frame.minY() - from.minY()) * sy, frame.width() * sx,
                frame.height() * sy};
}

}  // namespace tarvo
