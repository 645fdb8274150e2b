#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "backends/x11/x_connection.h"
#include "core/geometry.h"

namespace tarvo::x11 {

// Where a stacked client lies, for hit tests.
struct Placement {
    xcb_window_t window = XCB_WINDOW_NONE;
    std::optional<Rect> frame;  // root space
    bool viewable = false;
};

// Keeps the placements of the stacked clients between hit tests, which come
// with every pointer press, and drops them at any notice that a frame may
// have moved, shown or hidden (geometry, mapping, frame extents). Every
// member may be called from any thread.
class PlacementCache {
  public:
    // Reads the placements of `stacking` from the server, then takes in the
    // events it sent meanwhile (passing each to `handle`).
    using Read = std::function<std::vector<Placement>(const std::vector<xcb_window_t>& stacking)>;

    PlacementCache(XConnection& x, Read read);

    // The placements of `stacking` (bottom to top): the kept ones when no
    // notice came since they were read, else fresh ones.
    std::vector<Placement> placements(const std::vector<xcb_window_t>& stacking);
    // Each event the connection receives.
    void handle(const xcb_generic_event_t& event);

  private:
    XConnection& x_;
    const Read read_;
    std::mutex mutex_;
    std::uint64_t notices_ = 0;
    std::optional<std::uint64_t> readAt_;  // notices counted when they were read
    std::vector<xcb_window_t> stacking_;
    std::vector<Placement> placements_;
};

}  // namespace tarvo::x11
