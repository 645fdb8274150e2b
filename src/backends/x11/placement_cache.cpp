#include "backends/x11/placement_cache.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace tarvo::x11 {

std::vector<xcb_window_t> serverStacking(XConnection& x,
                                         const std::vector<xcb_window_t>& published) {
    xcb_connection_t* c = x.raw();
    const auto rootCookie = xcb_query_tree(c, x.root());
    // Walks every client up to its top-level window, one level of every
    // client per batch of requests.
    std::vector<xcb_window_t> at = published;
    std::vector<std::optional<xcb_window_t>> topLevel(published.size());
    std::vector<bool> lost(published.size(), false);
    // Deeper than any window manager nests its frames.
    constexpr int maxDepth = 8;
    for (int depth = 0; depth < maxDepth; ++depth) {
        std::vector<std::pair<std::size_t, xcb_query_tree_cookie_t>> asked;
        for (std::size_t i = 0; i < at.size(); ++i) {
            if (!topLevel[i] && !lost[i]) asked.emplace_back(i, xcb_query_tree(c, at[i]));
        }
        if (asked.empty()) break;
        for (const auto& [i, cookie] : asked) {
            const auto tree = x.reply(xcb_query_tree_reply, cookie);
            if (!tree || tree->parent == XCB_WINDOW_NONE) {
                lost[i] = true;
            } else if (tree->parent == x.root()) {
                topLevel[i] = at[i];
            } else {
                at[i] = tree->parent;
            }
        }
    }
    std::unordered_map<xcb_window_t, std::size_t> rank;
    if (const auto tree = x.reply(xcb_query_tree_reply, rootCookie)) {
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        const int count = xcb_query_tree_children_length(tree.get());
        for (int k = 0; k < count; ++k) rank[children[k]] = static_cast<std::size_t>(k) + 1;
    }
    // Bottom to top; 0 for a client whose top-level window was not found.
    std::vector<std::pair<std::size_t, xcb_window_t>> ranked;
    ranked.reserve(published.size());
    for (std::size_t i = 0; i < published.size(); ++i) {
        std::size_t r = 0;
        if (topLevel[i]) {
            if (const auto it = rank.find(*topLevel[i]); it != rank.end()) r = it->second;
        }
        ranked.emplace_back(r, published[i]);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<xcb_window_t> ordered;
    ordered.reserve(ranked.size());
    for (const auto& entry : ranked) ordered.push_back(entry.second);
    return ordered;
}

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
               type == XCB_REPARENT_NOTIFY || type == XCB_GRAVITY_NOTIFY ||
               type == XCB_CIRCULATE_NOTIFY) {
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
