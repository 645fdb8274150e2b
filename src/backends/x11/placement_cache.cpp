#include "backends/x11/placement_cache.h"

namespace tarvo::x11 {

PlacementCache::PlacementCache(XConnection& x, Read read) : x_(x), read_(std::move(read)) {}

void PlacementCache::handle(const xcb_generic_event_t& event) {
    const std::uint8_t type = event.response_type & 0x7f;
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto& e = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (e.atom == x_.ewmh()._NET_FRAME_EXTENTS || e.atom == x_.atoms().gtkFrameExtents) {
            std::lock_guard lock(mutex_);
            ++notices_;
        }
    } else if (type == XCB_CONFIGURE_NOTIFY || type == XCB_MAP_NOTIFY || type == XCB_UNMAP_NOTIFY ||
               type == XCB_REPARENT_NOTIFY || type == XCB_GRAVITY_NOTIFY) {
        // A client that goes away leaves the stacking list, so its
        // destruction needs no notice of its own here.
        std::lock_guard lock(mutex_);
        ++notices_;
    }
}

std::vector<Placement> PlacementCache::placements(const std::vector<xcb_window_t>& stacking) {
    std::uint64_t seen;
    {
        std::lock_guard lock(mutex_);
        if (readAt_ == notices_ && stacking_ == stacking) return placements_;
        seen = notices_;
    }
    // A notice the server sent before the answers is taken in by the read:
    // if one came, the answers may mix old and new, so they serve this read
    // only.
    std::vector<Placement> placed = read_(stacking);
    std::lock_guard lock(mutex_);
    if (notices_ == seen && x_.alive()) {
        readAt_ = seen;
        stacking_ = stacking;
        placements_ = placed;
    }
    return placed;
}

}  // namespace tarvo::x11
