#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/geometry.h"

namespace tarvo::x11 {

// Space a dock or panel reserves at the edges of the root window, as
// _NET_WM_STRUT_PARTIAL gives it: left, right, top, bottom widths, then the
// start and end of each along its edge (left_start_y, left_end_y,
// right_start_y, right_end_y, top_start_x, top_end_x, bottom_start_x,
// bottom_end_x). A plain _NET_WM_STRUT spans its whole edge.
struct Strut {
    std::array<std::uint32_t, 12> values{};

    static Strut partial(const std::vector<std::uint32_t>& v);
    static Strut full(const std::vector<std::uint32_t>& v, std::uint32_t rootWidth,
                      std::uint32_t rootHeight);
};

// The smallest share of a monitor's width and of its height that struts may
// leave to windows.
inline constexpr double minimumUsableShare = 0.25;

// The part of a monitor (root coordinates) that windows may use: the monitor
// minus every strut that reaches into it, each cut short at the monitor's far
// edge. Struts of panels on other monitors leave it alone, unlike the
// desktop-wide work area. A strut that would leave less than
// `minimumUsableShare` of the monitor, on its own or after those before it,
// is ignored.
//
// `workArea` is the window manager's _NET_WORKAREA for the current desktop,
// one rectangle for the whole root. Where the struts explain it, they win:
// they say which monitor a panel is on, the work area does not (openbox
// takes a panel's band from every monitor). Where the work area is tighter
// than the struts explain, the window manager keeps a band of its own (its
// panel, as icewm, fluxbox, jwm and fvwm draw, which publishes no strut):
// that side is cut at the work area's edge on each monitor that reaches
// into the band, unless that leaves less than `minimumUsableShare` of it (a
// work area that holds only another monitor, as xfwm4 publishes).
Rect usableArea(const Rect& monitor, const std::vector<Strut>& struts, double rootWidth,
                double rootHeight, const std::optional<Rect>& workArea = std::nullopt);

// A RandR monitor cut to the root window: after the screen shrinks
// (`xrandr --fb`), a monitor the user set stays as it was, partly or wholly
// past the root, where no window can be seen. Nothing when none of it is on
// the root.
std::optional<Rect> clippedToRoot(const Rect& monitor, double rootWidth, double rootHeight);

}  // namespace tarvo::x11
