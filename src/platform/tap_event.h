#pragma once

#include <cstdint>

#include "core/geometry.h"

namespace tarvo {

// Event type numbers as the tap delivers them.
namespace TapEventType {
inline constexpr std::uint32_t leftMouseDown = 1;
inline constexpr std::uint32_t leftMouseUp = 2;
inline constexpr std::uint32_t leftMouseDragged = 6;
inline constexpr std::uint32_t scrollWheel = 22;
inline constexpr std::uint32_t gesture = 29;
inline constexpr std::uint32_t magnify = 30;
inline constexpr std::uint32_t tapDisabledByTimeout = 0xFFFFFFFEu;
inline constexpr std::uint32_t tapDisabledByUserInput = 0xFFFFFFFFu;
}  // namespace TapEventType

// Scroll phase field values of a scroll event.
namespace ScrollPhase {
inline constexpr std::int64_t none = 0;
inline constexpr std::int64_t began = 1;
inline constexpr std::int64_t changed = 2;
inline constexpr std::int64_t ended = 4;
inline constexpr std::int64_t cancelled = 8;
inline constexpr std::int64_t mayBegin = 128;
}  // namespace ScrollPhase

// Gesture phase of a converted (application) event such as a magnify.
namespace GesturePhase {
inline constexpr std::uint32_t none = 0;
inline constexpr std::uint32_t began = 1;
inline constexpr std::uint32_t stationary = 2;
inline constexpr std::uint32_t changed = 4;
inline constexpr std::uint32_t ended = 8;
inline constexpr std::uint32_t cancelled = 16;
inline constexpr std::uint32_t mayBegin = 32;
}  // namespace GesturePhase

// One event seen by the tap, with the fields the recognisers read. Locations
// are in the accessibility space.
struct TapEvent {
    std::uint32_t type = 0;
    Point location;

    // Scroll events.
    std::int64_t scrollPhase = ScrollPhase::none;
    std::int64_t momentumPhase = 0;
    double scrollingDeltaX = 0;  // precise deltas, points
    double scrollingDeltaY = 0;
    bool directionInvertedFromDevice = false;  // natural scrolling

    // Whether the event converts to an application event, and the type it
    // then has (a gesture event may turn out to be a magnify).
    bool convertible = true;
    std::uint32_t convertedType = 0;
    std::uint32_t phase = GesturePhase::none;
    double magnification = 0;  // change since the previous magnify event
};

}  // namespace tarvo
