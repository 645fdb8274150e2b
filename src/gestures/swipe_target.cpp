#include <cmath>

#include "gestures/swipe_monitor.h"

namespace tarvo {

std::optional<SwipeTarget> SwipeMonitor::swipeTarget(bool inverted) const {
    if (!swipe_) return std::nullopt;
    const Hit& hit = *swipe_;

    // With natural scrolling the deltas follow the fingers; without it they
    // point the other way. h > 0: the fingers moved right; v > 0: down.
    const double h = inverted ? dx_ : -dx_;
    const double v = inverted ? dy_ : -dy_;
    const double ax = std::abs(dx_);
    const double ay = std::abs(dy_);

    // A long, clearly horizontal swipe throws the window to the display on
    // that side, if there is one; otherwise it is an ordinary swipe.
    if (featureOn(Feature::throwToDisplay)) {
        const double t = setting(SettingKey::throwDistance);
        if (ax > t && ax * 0.5 > ay) {
            const auto neighbour =
                WindowSnapper::neighbor(hit.area, h > 0, snapper_.visibleAreas());
            if (neighbour) {
                if (const auto frame = WindowSnapper::map(hit.frame, hit.area, *neighbour)) {
                    return SwipeTarget{*frame, *neighbour, ThrowToDisplayAction{}};
                }
            }
        }
    }

    const double s = setting(SettingKey::swipeDistance);
    const double major = ax <= ay ? ay : ax;
    const double minor = ax <= ay ? ax : ay;
    if (major <= s) return std::nullopt;  // not long enough yet

    SnapPosition position = SnapPosition::maximize;
    if (minor > major * 0.5) {
        if (h > 0) {
            position = v > 0 ? SnapPosition::bottomRight : SnapPosition::topRight;
        } else {
            position = v > 0 ? SnapPosition::bottomLeft : SnapPosition::topLeft;
        }
    } else if (ax > ay) {
        position = h > 0 ? SnapPosition::right : SnapPosition::left;
    } else {
        // Up maximizes; no swipe means the top half or the centre.
        position = v > 0 ? SnapPosition::bottom : SnapPosition::maximize;
    }

    if (swapPartner_ && swapPartner_->toward == position) {
        return SwipeTarget{swapPartner_->frame, hit.area, SwapAction{swapPartner_->window}};
    }
    // The same rule the snap itself applies, so the preview shows exactly
    // the frame the window will get, size step included.
    const SnapTarget snap = snapper_.snapTarget(hit.window, position, hit.frame, hit.area);
    return SwipeTarget{snap.frame, hit.area, SnapAction{position}};
}

}  // namespace tarvo
