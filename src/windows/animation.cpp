#include <cmath>

#include "windows/window_snapper.h"

namespace tarvo {

double WindowSnapper::eased(double t) {
    const double rest = 1 - t;
    return 1 - rest * rest * rest;
}

void WindowSnapper::finishMoves() {
    if (animation_) {
        animation_->invalidate();
        animation_.reset();
    }
    if (auto interrupted = std::exchange(finishAnimation_, nullptr)) interrupted();
}

void WindowSnapper::animate(std::vector<AnimationItem> items, double duration,
                            std::function<void()> completion) {
    ++animationID_;

    // Only one animation at a time: the interrupted windows jump to their
    // targets and the interrupted completion runs now.
    finishMoves();

    auto finish = [this, items, completion = std::move(completion)] {
        {
            const Accessibility::Operation operation(ax_);
            for (const AnimationItem& item : items) setFrame(item.to, item.window);
        }
        if (completion) completion();
    };

    if (workspace_.accessibilityDisplayShouldReduceMotion()) {
        finish();
        return;
    }

    finishAnimation_ = std::move(finish);
    const double start = scheduler_.now();
    animation_ = scheduler_.every(tickInterval, [this, items = std::move(items), start, duration] {
        const double t = duration > 0 ? (scheduler_.now() - start) / duration : 1;
        if (t < 1) {
            const double e = eased(t);
            // A step only writes: the desktop already knows what it needs of
            // each window, so a step waits for no answer.
            const Accessibility::Operation operation(ax_);
            for (const AnimationItem& item : items) {
                const Rect& a = item.from;
                const Rect& b = item.to;
                const Point position{a.minX() + (b.minX() - a.minX()) * e,
                                     a.minY() + (b.minY() - a.minY()) * e};
                const Size size{a.width() + (b.width() - a.width()) * e,
                                a.height() + (b.height() - a.height()) * e};
                // A value that cannot be expressed is skipped for this tick only.
                if (!std::isfinite(position.x) || !std::isfinite(position.y) ||
                    !std::isfinite(size.width) || !std::isfinite(size.height)) {
                    continue;
                }
                ax_.setPosition(item.window, position);
                ax_.setSize(item.window, size);
            }
            return;
        }
        animation_.reset();
        if (auto finishNow = std::exchange(finishAnimation_, nullptr)) finishNow();
    });
}

}  // namespace tarvo
