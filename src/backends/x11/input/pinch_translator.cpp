#include "backends/x11/input/pinch_translator.h"

namespace tarvo::x11 {

std::optional<TapEvent> PinchTranslator::translate(
    const xcb_input_gesture_pinch_begin_event_t& event, Point origin) {
    const double scale = fromFixed(event.scale);
    TapEvent e;
    e.type = TapEventType::gesture;
    e.location = {fromFixed(event.root_x) - origin.x, fromFixed(event.root_y) - origin.y};
    e.convertible = true;
    e.convertedType = TapEventType::magnify;
    switch (event.event_type) {
        case XCB_INPUT_GESTURE_PINCH_BEGIN:
            e.phase = GesturePhase::began;
            e.magnification = 0;
            previousScale_ = scale;
            return e;
        case XCB_INPUT_GESTURE_PINCH_UPDATE:
            e.phase = GesturePhase::changed;
            // An update without its begin (the tap came up mid-pinch): the
            // scale counts from 1, where every pinch starts.
            e.magnification = scale - previousScale_.value_or(1.0);
            previousScale_ = scale;
            return e;
        case XCB_INPUT_GESTURE_PINCH_END: {
            const bool cancelled =
                (event.flags & XCB_INPUT_GESTURE_PINCH_EVENT_FLAGS_GESTURE_PINCH_CANCELLED) != 0;
            e.phase = cancelled ? GesturePhase::cancelled : GesturePhase::ended;
            e.magnification = scale - previousScale_.value_or(scale);
            previousScale_.reset();
            return e;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace tarvo::x11
