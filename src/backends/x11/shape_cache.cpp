#include "backends/x11/shape_cache.h"

namespace tarvo::x11 {

std::optional<WindowShape> ShapeCache::find(xcb_window_t window) {
    std::lock_guard lock(mutex_);
    const auto it = shapes_.find(window);
    if (it == shapes_.end()) return std::nullopt;
    return it->second;
}

std::uint64_t ShapeCache::notices() {
    std::lock_guard lock(mutex_);
    return notices_;
}

void ShapeCache::keep(xcb_window_t window, const WindowShape& shape, std::uint64_t seen) {
    std::lock_guard lock(mutex_);
    if (notices_ == seen && x_.alive()) shapes_[window] = shape;
}

void ShapeCache::handle(const xcb_generic_event_t& event) {
    const std::uint8_t type = event.response_type & 0x7f;
    std::lock_guard lock(mutex_);
    if (type == XCB_CONFIGURE_NOTIFY) {
        const auto& e = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
        // Only the window's own notice (not its parent's report of a child)
        // is counted: the frame's configures say nothing of the client.
        if (e.event != e.window) return;
        ++notices_;
        if (const auto it = shapes_.find(e.window); it != shapes_.end()) {
            it->second.width = e.width;
            it->second.height = e.height;
            // A window manager's synthetic notice gives the border the client
            // asked for (ICCCM 4.1.5), not the one it has: openbox tells
            // xterm of its 1-pixel border after setting it to 0.
            if ((event.response_type & 0x80) == 0) it->second.border = e.border_width;
        }
    } else if (type == XCB_PROPERTY_NOTIFY) {
        const auto& e = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (e.atom != x_.ewmh()._NET_FRAME_EXTENTS && e.atom != x_.atoms().gtkFrameExtents) return;
        ++notices_;
        shapes_.erase(e.window);
    } else if (type == XCB_DESTROY_NOTIFY) {
        const auto& e = reinterpret_cast<const xcb_destroy_notify_event_t&>(event);
        ++notices_;
        shapes_.erase(e.window);
    }
}

}  // namespace tarvo::x11
