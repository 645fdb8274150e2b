#include "backends/x11/client_geometry.h"

#include <algorithm>
#include <cmath>

namespace tarvo::x11 {
namespace {

// One dimension of the ICCCM rule; negative hints count as none.
double constrain(double requested, double minimum, double maximum, double base, double increment) {
    double v = std::min(requested, maximum);
    v = std::max(v, minimum);
    // Toward the base size, as the window manager's integer division does.
    if (increment > 1) v = base + std::trunc((v - base) / increment) * increment;
    return std::clamp(v, 1.0, coordinateMax);
}

}  // namespace

Insets insets(const std::vector<std::uint32_t>& values) {
    auto at = [&](std::size_t i) { return i < values.size() ? double(values[i]) : 0.0; };
    return {at(0), at(1), at(2), at(3)};
}

Insets clientShadows(const std::vector<std::uint32_t>& values, double clientWidth,
                     double clientHeight) {
    const Insets s = insets(values);
    if (s.horizontal() >= clientWidth || s.vertical() >= clientHeight) return {};
    return s;
}

Insets frameDecorations(const std::vector<std::uint32_t>& values, double clientWidth,
                        double clientHeight, Size screen) {
    const Insets d = insets(values);
    const bool fits = d.horizontal() < screen.width && d.vertical() < screen.height &&
                      clientWidth + d.horizontal() <= coordinateMax &&
                      clientHeight + d.vertical() <= coordinateMax;
    return fits ? d : Insets{};
}

std::int32_t frameCoordinate(double v, double extent) {
    const double last = std::max(coordinateMin, coordinateMax - std::max(extent, 0.0));
    return static_cast<std::int32_t>(std::lround(std::clamp(v, coordinateMin, last)));
}

std::uint32_t clientLength(double outer, double decorations, double shadows) {
    const double longest = std::max(1.0, coordinateMax - std::max(decorations, 0.0));
    const double client = std::clamp(std::round(outer - decorations + shadows), 1.0, longest);
    return static_cast<std::uint32_t>(client);
}

Size constrainedClientSize(Size requested, const xcb_size_hints_t& h) {
    const bool hasMin = (h.flags & XCB_ICCCM_SIZE_HINT_P_MIN_SIZE) != 0;
    const bool hasBase = (h.flags & XCB_ICCCM_SIZE_HINT_BASE_SIZE) != 0;
    const bool hasMax = (h.flags & XCB_ICCCM_SIZE_HINT_P_MAX_SIZE) != 0;
    const bool hasInc = (h.flags & XCB_ICCCM_SIZE_HINT_P_RESIZE_INC) != 0;
    auto positive = [](std::int32_t v) { return std::max(0.0, double(v)); };
    const double minW = hasMin ? positive(h.min_width) : hasBase ? positive(h.base_width) : 0;
    const double minH = hasMin ? positive(h.min_height) : hasBase ? positive(h.base_height) : 0;
    const double baseW = hasBase ? positive(h.base_width) : hasMin ? positive(h.min_width) : 0;
    const double baseH = hasBase ? positive(h.base_height) : hasMin ? positive(h.min_height) : 0;
    const double maxW = hasMax && h.max_width > 0 ? double(h.max_width) : coordinateMax;
    const double maxH = hasMax && h.max_height > 0 ? double(h.max_height) : coordinateMax;
    const double incW = hasInc ? positive(h.width_inc) : 1;
    const double incH = hasInc ? positive(h.height_inc) : 1;
    return {constrain(requested.width, minW, maxW, baseW, incW),
            constrain(requested.height, minH, maxH, baseH, incH)};
}

}  // namespace tarvo::x11
