#pragma once

#include <array>

namespace tarvo::x11::reasons {

// What stops Tarvo on an X11 desktop, as `Capability::missing` says it: the
// English texts, with %1 and %2 where the values go. The interface looks them
// up in its catalogue, which lists them all; a test keeps that list equal to
// `all`.
inline constexpr const char* wayland =
    "this is a Wayland session; Tarvo arranges windows in X11 sessions only";
// %1: the time-out in seconds ("5", "0.5").
inline constexpr const char* serverStalled =
    "the X server stopped answering (no answer within %1 s)";
inline constexpr const char* connectionLost = "the connection to the X server is lost";
inline constexpr const char* noXInput =
    "the X server does not offer XInput 2.2 or later, which gestures need";
inline constexpr const char* noWindowManager =
    "no EWMH window manager is running (the root window has no valid "
    "_NET_SUPPORTING_WM_CHECK)";
// %1: the EWMH hint.
inline constexpr const char* hintUnsupported = "the window manager does not support %1";
// %1: the window manager's name (_NET_WM_NAME); %2: the EWMH hint.
inline constexpr const char* namedHintUnsupported = "the window manager (%1) does not support %2";

inline constexpr std::array all{wayland,         serverStalled,   connectionLost,      noXInput,
                                noWindowManager, hintUnsupported, namedHintUnsupported};

}  // namespace tarvo::x11::reasons
