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

// The clients of `published` (a _NET_CLIENT_LIST_STACKING) in the X server's
// own stacking order, bottom to top: each ranked by where its top-level
// window (the window manager's frame, or the client itself when it is not
// reparented) lies among the root's children. Window managers publish the
// list in either order, and some not at all in step with the stacking;
// the server's order is the one the pointer sees. Clients whose top-level
// window cannot be found (gone meanwhile) keep their published order below
// the others. A few round trips: the root's children with the clients'
// parents, then one per further level of nesting.
std::vector<xcb_window_t> serverStacking(XConnection& x,
                                         const std::vector<xcb_window_t>& published);

// Keeps the placements of the stacked clients between hit tests, which come
// with every pointer press, and drops them at any notice that a frame may
// have moved, shown or hidden (geometry, mapping, frame extents). Every
// member may be called from any thread.
class PlacementCache {
  public:
    // Reads the placements of `stacking` from the server, in the server's
    // stacking order, then takes in the events it sent meanwhile (passing
    // each to `handle`).
    using Read = std::function<std::vector<Placement>(const std::vector<xcb_window_t>& stacking)>;

    PlacementCache(XConnection& x, Read read);

    // The placements of the clients of `stacking` (bottom to top, as the
    // server stacks them): the kept ones when no notice came since they
    // were read, else fresh ones. A restack of the root's children is such
    // a notice (the root's substructure configure).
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
