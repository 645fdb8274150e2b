#include "gestures/swipe_monitor.h"

namespace tarvo {

void SwipeMonitor::handleDrag(std::uint32_t type, Point location) {
    switch (type) {
        case TapEventType::leftMouseDown: {
            // A press while an edge is previewed means the release never
            // reached us (the desktop had the tap off, say): take the box
            // down, or it would stay on screen with no gesture behind it.
            if (dragTarget_) preview_.end();
            dragWindow_.reset();
            dragTarget_.reset();
            // The hit test makes several accessibility calls; it runs after
            // the tap callback has returned so the press is not held up.
            presses_.advance();
            scheduler_.async([this, press = Stamp(life_, presses_), location] {
                if (press.current()) armDrag(location);  // else a newer press decides
            });
            break;
        }
        case TapEventType::leftMouseDragged:
            dragMoved(location);
            break;
        case TapEventType::leftMouseUp:
            dragReleased();
            break;
        default:
            break;
    }
}

void SwipeMonitor::armDrag(Point location) {
    const auto window = snapper_.windowAt(location);
    if (!window) return;
    if (isExcluded(*window)) return;
    const auto frame = snapper_.frameOf(*window);
    if (!frame) return;
    // Any window dragged by its title bar counts, focused or not: the drag
    // itself brings it forward.
    if (!titleBarZone(*frame, setting(SettingKey::titleBarHeight)).contains(location)) return;
    dragWindow_ = *window;
    dragStartOrigin_ = frame->origin;
}

void SwipeMonitor::dragMoved(Point location) {
    if (!dragWindow_) return;
    const bool topAndCorners = defaults_.boolForKey(SettingKey::dragToTopAndCorners);
    const auto position = edgePosition(location, screensInAX(), topAndCorners);
    if (!position) {
        if (dragTarget_) {
            dragTarget_.reset();
            preview_.end();
        }
        return;
    }
    // Without corners, the edge reached first stays the target until the
    // pointer leaves every edge zone, even when it slides into a corner. With
    // them, sliding along an edge into a corner (or out of one) is meant.
    if (dragTarget_ && (!topAndCorners || *dragTarget_ == *position)) return;
    const auto frame = snapper_.frameOf(*dragWindow_);
    if (!frame) return;
    // A press on a control in the title bar does not move the window.
    if (frame->origin == dragStartOrigin_) return;
    const auto area = snapper_.visibleArea(Rect{location, Size{}});
    if (!area) return;
    if (!dragTarget_) preview_.begin(*area, *frame);
    dragTarget_ = *position;
    dragArea_ = *area;
    preview_.show(snapper_.snapTarget(*dragWindow_, *position, *frame, *area).frame, std::nullopt);
}

void SwipeMonitor::dragReleased() {
    if (dragWindow_ && dragTarget_) {
        // The desktop finishes its own move of the window first. The wait
        // counts from the release: taking the preview down paints, and
        // that time is not added to it.
        scheduler_.after(edgeSnapDelay, [this, life = life_.ticket(), window = *dragWindow_,
                                         position = *dragTarget_, area = dragArea_] {
            if (life.alive()) snapper_.snap(window, position, area);
        });
        preview_.end();
    }
    dragWindow_.reset();
    dragTarget_.reset();
}

std::vector<Rect> SwipeMonitor::screensInAX() const {
    const auto screens = displays_.screens();
    const double height = ScreenSpace::flipHeight(screens);
    std::vector<Rect> frames;
    frames.reserve(screens.size());
    for (const Display& d : screens) frames.push_back(ScreenSpace::flip(d.frame, height));
    return frames;
}

std::optional<SnapPosition> SwipeMonitor::edgePosition(Point point,
                                                       const std::vector<Rect>& screens,
                                                       bool topAndCorners) {
    const Rect* screen = nullptr;
    for (const Rect& s : screens) {
        if (s.insetBy(-1, -1).contains(point)) {
            screen = &s;
            break;
        }
    }
    if (screen == nullptr) return std::nullopt;
    // An edge with another screen right behind it is a passage, not an edge.
    const auto covered = [&screens](Point probe) {
        for (const Rect& s : screens) {
            if (s.contains(probe)) return true;
        }
        return false;
    };
    if (topAndCorners) {
        const bool leftFree = !covered({screen->minX() - 5, point.y});
        const bool rightFree = !covered({screen->maxX() + 5, point.y});
        const bool topFree = !covered({point.x, screen->minY() - 5});
        const bool bottomFree = !covered({point.x, screen->maxY() + 5});
        const bool atLeft = point.x <= screen->minX() + 2 && leftFree;
        const bool atRight = point.x >= screen->maxX() - 3 && rightFree;
        const bool atTop = point.y <= screen->minY() + 2 && topFree;
        const bool atBottom = point.y >= screen->maxY() - 3 && bottomFree;
        const bool nearLeft = point.x <= screen->minX() + cornerZone && leftFree;
        const bool nearRight = point.x >= screen->maxX() - cornerZone && rightFree;
        const bool nearTop = point.y <= screen->minY() + cornerZone && topFree;
        const bool nearBottom = point.y >= screen->maxY() - cornerZone && bottomFree;
        if ((atLeft && nearTop) || (atTop && nearLeft)) return SnapPosition::topLeft;
        if ((atRight && nearTop) || (atTop && nearRight)) return SnapPosition::topRight;
        if ((atLeft && nearBottom) || (atBottom && nearLeft)) return SnapPosition::bottomLeft;
        if ((atRight && nearBottom) || (atBottom && nearRight)) return SnapPosition::bottomRight;
        if (atTop) return SnapPosition::maximize;
    }
    if (point.x <= screen->minX() + 2 && !covered({screen->minX() - 5, point.y})) {
        return SnapPosition::left;
    }
    if (point.x >= screen->maxX() - 3 && !covered({screen->maxX() + 5, point.y})) {
        return SnapPosition::right;
    }
    if (point.y >= screen->maxY() - 3) {
        if (covered({point.x, screen->maxY() + 5})) return std::nullopt;
        return SnapPosition::bottom;
    }
    return std::nullopt;
}

}  // namespace tarvo
