#pragma once

#include <array>
#include <cstdint>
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
Rect usableArea(const Rect& monitor, const std::vector<Strut>& struts, double rootWidth,
                double rootHeight);

}  // namespace tarvo::x11
