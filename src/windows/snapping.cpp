#include <algorithm>
#include <cmath>

#include "core/feature.h"
#include "windows/window_snapper.h"

namespace tarvo {
namespace {

// Which edge of the target a window keeps along one axis.
enum class Pin { start, middle, end };

// The start of a window of `length` along one axis: pinned to the target's
// span [t0, t1], then moved inside the area's span [a0, a1].
double placeAlong(Pin pin, double t0, double t1, double length, double a0, double a1) {
    if (length >= a1 - a0) return a0;
    const double at = pin == Pin::start ? t0
                      : pin == Pin::end ? t1 - length
                                        : (t0 + t1 - length) / 2;
    return std::clamp(at, a0, a1 - length);
}

// A frame a window can be given: finite, with some width and height.
bool writable(const Rect& frame) {
    return frame.isFinite() && frame.size.width > 0 && frame.size.height > 0;
}

bool usable(Size size) {
    return std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 &&
           size.height > 0;
}

// Less than a point apart is the desktop rounding to its pixels, not a window
// out of place.
bool samePlace(Point a, Point b) {
    return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1;
}
bool sameSize(Size a, Size b) {
    return std::abs(a.width - b.width) < 1 && std::abs(a.height - b.height) < 1;
}

}  // namespace

Rect WindowSnapper::fit(SnapPosition position, const Rect& target, Size size, const Rect& area) {
    Pin horizontal = Pin::start;
    Pin vertical = Pin::start;
    switch (position) {
        case SnapPosition::right:
        case SnapPosition::topRight:
            horizontal = Pin::end;
            break;
        case SnapPosition::bottomRight:
            horizontal = Pin::end;
            vertical = Pin::end;
            break;
        case SnapPosition::bottom:
        case SnapPosition::bottomLeft:
            vertical = Pin::end;
            break;
        case SnapPosition::center:
            horizontal = Pin::middle;
            vertical = Pin::middle;
            break;
        default:
            break;
    }
    return {
        placeAlong(horizontal, target.minX(), target.maxX(), size.width, area.minX(), area.maxX()),
        placeAlong(vertical, target.minY(), target.maxY(), size.height, area.minY(), area.maxY()),
        size.width, size.height};
}

SnapTarget WindowSnapper::snapTarget(const Element& window, SnapPosition position,
                                     const Rect& current, const Rect& area) const {
    if (!defaults_.boolForKey(Feature(Feature::cycleSizes).rawValue())) {
        return {position.frame(area, 0.5), std::nullopt};
    }
    std::int64_t step = 0;
    if (const auto m = memoryOf(window);
        m && m->position == position && nearlyEqual(m->frame, current) && position.isHalf()) {
        step = (m->step + 1) % static_cast<std::int64_t>(cycleFractions.size());
    }
    const Rect frame = position.frame(area, cycleFractions[static_cast<std::size_t>(step)]);
    return {frame, SnapMemory{position, step, frame}};
}

void WindowSnapper::snap(const Element& window, SnapPosition position, std::optional<Rect> area,
                         std::function<void()> settled) {
    const Accessibility::Operation operation(ax_);
    const auto current = frameOf(window);
    if (current && !area) area = visibleArea(*current);
    if (!current || !area) {
        if (settled) settled();
        return;
    }
    const SnapTarget target = snapTarget(window, position, *current, *area);
    if (!writable(target.frame)) {
        if (settled) settled();
        return;
    }
    place(
        window, position, target.frame, *area, std::nullopt, target.memory,
        [this, window, area = *area] { offerAfterSnap(window, area); }, std::move(settled));
}

void WindowSnapper::place(const Element& window, SnapPosition position, const Rect& target,
                          const Rect& area, std::optional<Rect> start,
                          std::optional<SnapMemory> record, std::function<void()> completion,
                          std::function<void()> settled) {
    // A window that keeps a minimum size or sizes itself in steps is asked
    // for the size it will take, where `fit` puts that size: the animation
    // heads straight for the frame the window ends at, with no correction at
    // the end, and the window manager never sees a request that reaches
    // past the area (it would move the window back inside on its own).
    if (!writable(target) || !writable(area)) {
        // Nothing to fit into: `move` refuses what cannot be written.
        move(window, target, start, std::move(record), std::move(completion), std::move(settled));
        return;
    }
    Size expected = target.size;
    if (const auto accepted = ax_.acceptedSize(window, target.size);
        accepted && usable(*accepted)) {
        expected = *accepted;
    }
    const Rect placed = fit(position, target, expected, area);
    move(window, placed, start, std::move(record), std::move(completion), std::move(settled),
         SnapFit{position, target, area, placed});
}

std::optional<Rect> WindowSnapper::placeSettled(const Element& window, const Rect& settled,
                                                const SnapFit& snap) {
    // Only a window that went where it was put but took another size than
    // expected is moved again; one that refuses the position is not fought.
    if (!usable(settled.size) || !samePlace(settled.origin, snap.expected.origin) ||
        sameSize(settled.size, snap.expected.size)) {
        return settled;
    }
    const Rect wanted = fit(snap.position, snap.target, settled.size, snap.area);
    if (samePlace(wanted.origin, settled.origin)) return settled;
    // Its size is the application's to choose; its position is ours.
    ax_.setPosition(window, wanted.origin);
    return frameOf(window);
}

void WindowSnapper::offerAfterSnap(const Element& window, const Rect& area) {
    if (!defaults_.boolForKey(Feature(Feature::snapAssist).rawValue())) return;
    const auto settled = frameOf(window);
    if (!settled) return;
    const auto side = freeSideOf(window, *settled, area);
    if (!side || !snapAssist_) return;
    snapAssist_->offer(side->frame, side->position, window);
}

void WindowSnapper::move(const Element& window, const Rect& target, std::optional<Rect> start,
                         std::optional<SnapMemory> record, std::function<void()> completion,
                         std::function<void()> settled, std::optional<SnapFit> placement) {
    // An empty or non-finite frame is no place for a window, whatever area
    // it came from.
    if (!writable(target) || (start && !writable(*start))) {
        if (settled) settled();
        return;
    }
    const auto current = frameOf(window);
    if (!current) {
        if (settled) settled();
        return;
    }
    if (start) setFrame(*start, window);
    const Rect from = start.value_or(*current);

    if (record) {
        memory_.insert_or_assign(window, *record);
    } else {
        memory_.erase(window);
    }

    // Some applications animate or re-lay out on every geometry change while
    // their enhanced interface is on; switch it off for the move.
    std::optional<Element> enhancedApp;
    if (const auto pid = ax_.pid(window)) {
        const Element app = ax_.application(*pid);
        if (ax_.enhancedUserInterface(app) == true) {
            ax_.setEnhancedUserInterface(app, false);
            enhancedApp = app;
        }
    }

    const std::int64_t id = animationID_ + 1;
    animate({{window, from, target}}, moveDuration,
            [this, window, enhancedApp, id, completion = std::move(completion),
             settled = std::move(settled), placement] {
                if (enhancedApp) ax_.setEnhancedUserInterface(*enhancedApp, true);
                auto landed = frameOf(window);
                if (landed && placement) landed = placeSettled(window, *landed, *placement);
                // Remember where the application really put the window, so the
                // next snap compares against reality.
                if (landed) {
                    if (const auto it = memory_.find(window); it != memory_.end()) {
                        it->second.frame = *landed;
                    }
                }
                if (id == animationID_ && completion) completion();
                if (settled) settled();
            });
}

void WindowSnapper::throwTo(const Element& window, const Rect& frame,
                            std::function<void()> settled) {
    const Accessibility::Operation operation(ax_);
    if (const auto area = visibleArea(frame)) {
        place(window, SnapPosition::topLeft, frame, *area, std::nullopt, std::nullopt, nullptr,
              std::move(settled));
    } else {
        move(window, frame, std::nullopt, std::nullopt, nullptr, std::move(settled));
    }
}

std::optional<SnapMemory> WindowSnapper::memoryOf(const Element& window) const {
    const auto it = memory_.find(window);
    if (it == memory_.end()) return std::nullopt;
    return it->second;
}

}  // namespace tarvo
