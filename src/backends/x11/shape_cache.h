#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "backends/x11/client_geometry.h"
#include "backends/x11/x_connection.h"

namespace tarvo::x11 {

// What a write needs to know of a window besides where it goes: the client
// window's size and border, the window manager's decorations and the
// shadows the client draws itself.
struct WindowShape {
    double width = 0;
    double height = 0;
    double border = 0;
    Insets decorations;                  // _NET_FRAME_EXTENTS
    std::vector<std::uint32_t> shadows;  // _GTK_FRAME_EXTENTS, as the client wrote it
};

// Keeps window shapes between writes, so that the steps of an animation
// send their moves without waiting for an answer. A shape follows the
// window's configure notices and is dropped when either frame-extents
// property changes or the window goes.
//
// A shape read from the server is kept only when no notice came while it
// was read: the notices taken in after it then all describe later changes.
// The window must be selected for structure and property notices before it
// is read. Thread-safe.
class ShapeCache {
  public:
    explicit ShapeCache(XConnection& x) : x_(x) {}

    std::optional<WindowShape> find(xcb_window_t window);
    // The notices taken in so far; taken before the reads of a shape.
    std::uint64_t notices();
    // Keeps a shape read after `notices()` answered `seen`, unless a notice
    // came since.
    void keep(xcb_window_t window, const WindowShape& shape, std::uint64_t seen);
    // Each event the connection receives.
    void handle(const xcb_generic_event_t& event);

  private:
    XConnection& x_;
    std::mutex mutex_;
    std::uint64_t notices_ = 0;
    std::unordered_map<xcb_window_t, WindowShape> shapes_;
};

}  // namespace tarvo::x11
