#pragma once

#include <xcb/xinput.h>

#include <optional>

#include "core/geometry.h"
#include "platform/tap_event.h"

namespace tarvo::x11 {

// Turns XInput 2.4 touchpad pinch events into the gesture events the pinch
// recogniser reads: a gesture event (type 29) that converts to a magnify
// event (type 30), phase began, changed, ended, or cancelled when the end
// event carries the cancelled flag. X reports the scale relative to the
// start of the pinch (1 at the start); the magnification of each event is
// the change of scale since the previous event, so the sum over a pinch is
// its scale minus 1. The begin event has magnification 0.
//
// Keeps the previous scale between calls; one pinch at a time, as a
// touchpad makes them.
class PinchTranslator {
  public:
    // The gesture event for a pinch begin, update or end event; none for
    // any other event. `origin` is the root position of the accessibility
    // origin, for the event's location.
    std::optional<TapEvent> translate(const xcb_input_gesture_pinch_begin_event_t& event,
                                      Point origin);
    // Forgets a pinch in progress.
    void reset() { previousScale_.reset(); }
    bool inPinch() const { return previousScale_.has_value(); }

    static double fromFixed(xcb_input_fp1616_t value) { return value / 65536.0; }

  private:
    std::optional<double> previousScale_;
};

}  // namespace tarvo::x11
