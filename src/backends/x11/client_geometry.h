#pragma once

#include <xcb/xcb_icccm.h>

#include <cstdint>
#include <vector>

#include "core/geometry.h"

namespace tarvo::x11 {

// Widths around a client window, in pixels: the window manager's decorations
// (_NET_FRAME_EXTENTS) or the shadows a client draws inside its own window
// (_GTK_FRAME_EXTENTS). Both properties list left, right, top, bottom.
struct Insets {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;

    double horizontal() const { return left + right; }
    double vertical() const { return top + bottom; }
    bool operator==(const Insets&) const = default;
};

// The four cardinals of a frame-extents property; missing ones are 0.
Insets insets(const std::vector<std::uint32_t>& values);

// The shadows a client declares, or none when they do not fit inside its
// window of this size: any client may write the property, and shadows wider
// than the window would move the frame off the window itself.
Insets clientShadows(const std::vector<std::uint32_t>& values, double clientWidth,
                     double clientHeight);

// The window manager's decorations around a client of this size on a screen
// of `screen` pixels, or none when they cannot belong to it: any client may
// write _NET_FRAME_EXTENTS on its own window, and decorations as wide as the
// whole screen (or a frame past X's 16-bit sizes) would have writes shrink
// the client to nothing and reads report frames of billions of pixels.
Insets frameDecorations(const std::vector<std::uint32_t>& values, double clientWidth,
                        double clientHeight, Size screen);

// X gives positions in 16 bits and the window manager puts its frame's
// decorations around the client, so a frame of `extent` pixels (decorations
// included) may start no later than this: beyond it the client's own
// position, or the frame's far edge, would wrap around to the other end.
inline constexpr double coordinateMin = -32768;
inline constexpr double coordinateMax = 32767;

// `v` rounded and clamped so that a frame `extent` long starting there lies
// within X's coordinates.
std::int32_t frameCoordinate(double v, double extent);
// A client length for an outer length `outer`, with `decorations` of the
// window manager around the client and `shadows` of its own inside it:
// at least 1, and short enough that the frame with its decorations fits X's
// coordinates.
std::uint32_t clientLength(double outer, double decorations, double shadows);

// The client size the window manager settles on when asked for `requested`,
// by the client's WM_NORMAL_HINTS as the ICCCM has it: within the minimum and
// maximum sizes (the base size standing in for a missing minimum and the
// other way round), then the base size plus a whole number of increments,
// rounded down. Aspect ratios are not applied.
Size constrainedClientSize(Size requested, const xcb_size_hints_t& hints);

}  // namespace tarvo::x11
