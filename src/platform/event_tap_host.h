#pragma once

#include <functional>
#include <optional>

#include "core/geometry.h"
#include "platform/tap_event.h"

namespace tarvo {

enum class TapDisposition { pass, swallow };

// Delivers the desktop's input events to the gesture engine on the main
// queue, before applications see them where the desktop allows that.
class EventTapHost {
  public:
    using Callback = std::function<TapDisposition(const TapEvent&)>;

    virtual ~EventTapHost() = default;

    // Installs the tap; false when it cannot be installed now.
    virtual bool createTap(Callback callback) = 0;
    // Switches an installed tap on again after the desktop disabled it.
    virtual void enableTap() = 0;
    // The pointer's current location in the accessibility space.
    virtual std::optional<Point> currentPointerLocation() = 0;
};

}  // namespace tarvo
