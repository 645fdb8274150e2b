#include "gestures/swipe_monitor.h"

namespace tarvo {

bool SwipeMonitor::handlePinch(const TapEvent& event) {
    switch (event.phase) {
        case GesturePhase::began: {
            // Off: the application gets its pinch, for example to zoom.
            if (!featureOn(Feature::pinch)) return false;
            const auto hit = titleBarHit(pointerLocation(event));
            if (!hit) return false;
            pinch_ = *hit;
            magnification_ = 0;  // the began event's own change is not counted
            preview_.begin(hit->area, hit->frame);
            return true;
        }
        case GesturePhase::changed: {
            if (!pinch_) return false;
            magnification_ += event.magnification;
            if (const auto position = pinchPosition()) {
                const SnapTarget target =
                    snapper_.snapTarget(pinch_->window, *position, pinch_->frame, pinch_->area);
                preview_.show(target.frame, std::nullopt);
            } else {
                preview_.show(std::nullopt, std::nullopt);
            }
            return true;
        }
        case GesturePhase::ended:
        case GesturePhase::cancelled: {
            if (!pinch_) return false;
            preview_.end();
            const Hit hit = *pinch_;
            if (event.phase == GesturePhase::ended) {
                if (const auto position = pinchPosition()) {
                    snapper_.snap(hit.window, *position, hit.area);
                }
            }
            pinch_.reset();
            return true;
        }
        default:
            return pinch_.has_value();
    }
}

std::optional<SnapPosition> SwipeMonitor::pinchPosition() const {
    if (magnification_ > pinchThreshold) return SnapPosition::maximize;
    if (magnification_ < -pinchThreshold) return SnapPosition::center;
    return std::nullopt;
}

}  // namespace tarvo
