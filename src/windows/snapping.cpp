#include "core/feature.h"
#include "windows/window_snapper.h"

namespace tarvo {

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
    const auto current = frameOf(window);
    if (current && !area) area = visibleArea(*current);
    if (!current || !area) {
        if (settled) settled();
        return;
    }
    const SnapTarget target = snapTarget(window, position, *current, *area);
    move(
        window, target.frame, std::nullopt, target.memory,
        [this, window, area = *area] { offerAfterSnap(window, area); }, std::move(settled));
}

void WindowSnapper::offerAfterSnap(const Element& window, const Rect& area) {
    if (!defaults_.boolForKey(Feature(Feature::snapAssist).rawValue())) return;
    const auto settled = frameOf(window);
    if (!settled) return;
    const auto side = freeSide(*settled, area);
    if (!side || !snapAssist_) return;
    snapAssist_->offer(side->frame, side->position, window);
}

void WindowSnapper::move(const Element& window, const Rect& target, std::optional<Rect> start,
                         std::optional<SnapMemory> record, std::function<void()> completion,
                         std::function<void()> settled) {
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
             settled = std::move(settled)] {
                if (enhancedApp) ax_.setEnhancedUserInterface(*enhancedApp, true);
                // Remember where the application really put the window, so the
                // next snap compares against reality.
                if (const auto settled = frameOf(window)) {
                    if (const auto it = memory_.find(window); it != memory_.end()) {
                        it->second.frame = *settled;
                    }
                }
                if (id == animationID_ && completion) completion();
                if (settled) settled();
            });
}

std::optional<SnapMemory> WindowSnapper::memoryOf(const Element& window) const {
    const auto it = memory_.find(window);
    if (it == memory_.end()) return std::nullopt;
    return it->second;
}

}  // namespace tarvo
