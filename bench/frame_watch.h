// What the timing helpers (cli_timing, key_timing) share: one connection to
// the X desktop, the window being timed and its window manager's frame, and
// the frame's configure events as the moment a move is seen.
#pragma once

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace frame_watch {

using Clock = std::chrono::steady_clock;

struct Frame {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Frame&) const = default;
};

inline xcb_connection_t* c;
inline xcb_ewmh_connection_t ewmh;
inline xcb_window_t root, client, frameWindow;

inline xcb_window_t topLevel(xcb_window_t w) {
    for (;;) {
        auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        if (!tree) return w;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root) return w;
        w = parent;
    }
}

inline Frame readFrame() {
    auto* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, frameWindow), nullptr);
    Frame f{g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width};
    std::free(g);
    return f;
}

// Waits for configure events of the frame until `done` says so or `limit`
// passes; answers the time of the event that made it true.
template <typename Done>
std::optional<Clock::time_point> watchFrame(Done done, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    Frame frame = readFrame();
    if (done(frame, false)) return Clock::now();
    while (Clock::now() < deadline) {
        while (auto* e = xcb_poll_for_event(c)) {
            const auto type = e->response_type & 0x7f;
            if (type == XCB_CONFIGURE_NOTIFY) {
                auto* ce = reinterpret_cast<xcb_configure_notify_event_t*>(e);
                if (ce->window == frameWindow) {
                    frame = {ce->x, ce->y, ce->width + 2 * ce->border_width,
                             ce->height + 2 * ce->border_width};
                    if (done(frame, true)) {
                        std::free(e);
                        return Clock::now();
                    }
                }
            }
            std::free(e);
        }
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        ::poll(&fd, 1, static_cast<int>(std::max<long>(1, left.count())));
    }
    return std::nullopt;
}

// Quiet for `quiet` after the last configure: where a command left it.
inline Frame settled(std::chrono::milliseconds quiet) {
    Frame last = readFrame();
    while (watchFrame(
        [&](const Frame& f, bool event) {
            if (event) last = f;
            return event;
        },
        quiet)) {
    }
    return last;
}

// Puts the window back to `start` (its client size, its frame's corner) and
// waits until its frame is `startFrame` (when known); ends the program,
// naming `tool`, when it never gets there.
inline void putBack(const char* tool, const Frame& start, const Frame& startFrame) {
    xcb_ewmh_request_moveresize_window(
        &ewmh, 0, client, XCB_GRAVITY_NORTH_WEST, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
        static_cast<xcb_ewmh_moveresize_window_opt_flags_t>(
            XCB_EWMH_MOVERESIZE_WINDOW_X | XCB_EWMH_MOVERESIZE_WINDOW_Y |
            XCB_EWMH_MOVERESIZE_WINDOW_WIDTH | XCB_EWMH_MOVERESIZE_WINDOW_HEIGHT),
        start.x, start.y, start.w, start.h);
    xcb_flush(c);
    if (startFrame.w > 0 && !watchFrame([&](const Frame& f, bool) { return f == startFrame; },
                                        std::chrono::milliseconds(5000))) {
        const Frame f = readFrame();
        std::fprintf(stderr,
                     "%s: the window never went back to its start %d,%d %dx%d (it is at "
                     "%d,%d %dx%d)\n",
                     tool, startFrame.x, startFrame.y, startFrame.w, startFrame.h, f.x, f.y, f.w,
                     f.h);
        std::exit(1);
    }
}

}  // namespace frame_watch
