#include "backends/sim/sim_event_tap.h"

#include <utility>

namespace tarvo {

bool SimEventTapHost::createTap(Callback callback) {
    ++createAttempts_;
    if (createFails_ || !desktop_.capability().granted() || !callback) return false;
    callback_ = std::move(callback);
    return true;
}

std::optional<Point> SimEventTapHost::currentPointerLocation() {
    if (!pointerReadable_) return std::nullopt;
    return desktop_.pointer();
}

TapDisposition SimEventTapHost::deliver(const TapEvent& event) {
    if (!callback_) return TapDisposition::pass;
    return callback_(event);
}

}  // namespace tarvo
