#pragma once

// A window manager that the test itself runs, on a desktop without one of
// its own (TARVO_XVFB_WM=none): it maps every window it is asked to, applies
// _NET_MOVERESIZE_WINDOW to the client as it is sent, answers frame-extents
// requests, grants configure requests, and does so as late and in the manner a test asks for. It
// does not reparent, decorate or publish client lists.

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string_view>
#include <thread>

#include "backends/x11/reply.h"
#include "backends/x11/x11_desktop.h"
#include "x_desktop_fixture.h"

namespace tarvo::x11::testing {

inline bool withoutWindowManager() {
    const char* wm = std::getenv("TARVO_XVFB_WM");
    return wm != nullptr && std::string_view(wm) == "none";
}

// How the stand-in window manager answers.
struct Manners {
    // How long after it was asked it applies a move or resize.
    std::chrono::milliseconds moveLag{0};
    // How long after it was asked it answers a frame-extents request.
    std::chrono::milliseconds probeLag{0};
    // Whether it tells the client where it put it, with a synthetic configure
    // notice as the ICCCM has it: the corner outside the border the client
    // asked for (here 1 pixel, which the window does not have).
    bool notifies = false;
    // Whether, before it moves a window, it first tells the client where the
    // window still is (as a window manager that deals with another request of
    // the window first would).
    bool notifiesTheOldPlaceFirst = false;
    // The border it gives each window it maps, on the client itself (as i3
    // keeps one on floating windows), with no _NET_FRAME_EXTENTS.
    std::uint16_t border = 0;
};

// A window manager that maps windows at once but moves and resizes them, and
// answers frame-extents requests, only a while after it was asked, in the
// order it was asked (a probe's answer, however late, still means that
// everything sent before it has been applied).
class SlowWindowManager {
  public:
    explicit SlowWindowManager(Manners manners)
        : manners_(manners), c_(xcb_connect(nullptr, nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        moveResize_ = atom("_NET_MOVERESIZE_WINDOW");
        requestExtents_ = atom("_NET_REQUEST_FRAME_EXTENTS");
        extents_ = atom("_NET_FRAME_EXTENTS");
        supported_ = atom("_NET_SUPPORTED");
        const std::uint32_t mask =
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        redirected_ = xcb_request_check(c_, xcb_change_window_attributes_checked(
                                                c_, root_, XCB_CW_EVENT_MASK, &mask)) == nullptr;
        const xcb_atom_t supported[] = {moveResize_, requestExtents_};
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, supported_, XCB_ATOM_ATOM, 32, 2,
                            supported);
        roundTrip(c_);
        thread_ = std::thread([this] { run(); });
    }
    ~SlowWindowManager() {
        stop_ = true;
        thread_.join();
        xcb_delete_property(c_, root_, supported_);
        xcb_disconnect(c_);
    }

    // Whether it took over the root's structure requests (no other window
    // manager holds them).
    bool redirected() const { return redirected_; }
    // Whether it has answered a frame-extents request yet.
    bool answeredProbe() const { return answeredProbe_; }
    std::uint16_t border() const { return manners_.border; }

  private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Clock::time_point due;
        xcb_client_message_event_t message;
    };

    xcb_atom_t atom(std::string_view name) {
        const auto r =
            answer(c_, xcb_intern_atom_reply,
                   xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(name.size()), name.data()));
        return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    void run() {
        // Kept in the order each kind was asked; a late probe answer holds up
        // no move.
        std::deque<Pending> pending;
        while (!stop_) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                take(*e, pending);
                std::free(e);
            }
            const auto now = Clock::now();
            for (auto it = pending.begin(); it != pending.end();) {
                if (it->due > now) {
                    ++it;
                    continue;
                }
                apply(it->message);
                it = pending.erase(it);
            }
            xcb_flush(c_);
            pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
            ::poll(&fd, 1, 5);
        }
    }

    void take(const xcb_generic_event_t& e, std::deque<Pending>& pending) {
        switch (e.response_type & 0x7f) {
            case XCB_MAP_REQUEST: {
                const xcb_window_t window =
                    reinterpret_cast<const xcb_map_request_event_t&>(e).window;
                if (manners_.border > 0) {
                    const std::uint32_t border = manners_.border;
                    xcb_configure_window(c_, window, XCB_CONFIG_WINDOW_BORDER_WIDTH, &border);
                }
                xcb_map_window(c_, window);
                break;
            }
            case XCB_CONFIGURE_REQUEST: {
                // Granted as asked, restacking included.
                const auto& r = reinterpret_cast<const xcb_configure_request_event_t&>(e);
                std::uint32_t values[7];
                int n = 0;
                if (r.value_mask & XCB_CONFIG_WINDOW_X) values[n++] = std::uint32_t(r.x);
                if (r.value_mask & XCB_CONFIG_WINDOW_Y) values[n++] = std::uint32_t(r.y);
                if (r.value_mask & XCB_CONFIG_WINDOW_WIDTH) values[n++] = r.width;
                if (r.value_mask & XCB_CONFIG_WINDOW_HEIGHT) values[n++] = r.height;
                if (r.value_mask & XCB_CONFIG_WINDOW_BORDER_WIDTH) values[n++] = r.border_width;
                if (r.value_mask & XCB_CONFIG_WINDOW_SIBLING) values[n++] = r.sibling;
                if (r.value_mask & XCB_CONFIG_WINDOW_STACK_MODE) values[n++] = r.stack_mode;
                xcb_configure_window(c_, r.window, r.value_mask, values);
                break;
            }
            case XCB_CLIENT_MESSAGE: {
                const auto& m = reinterpret_cast<const xcb_client_message_event_t&>(e);
                if (m.type == moveResize_) {
                    if (manners_.notifiesTheOldPlaceFirst) notify(m.window);
                    pending.push_back({Clock::now() + manners_.moveLag, m});
                } else if (m.type == requestExtents_) {
                    pending.push_back({Clock::now() + manners_.probeLag, m});
                }
                break;
            }
            default:
                break;
        }
    }

    // A synthetic configure notice of where `window` is now.
    void notify(xcb_window_t window) {
        const auto g = answer(c_, xcb_get_geometry_reply, xcb_get_geometry(c_, window));
        if (!g) return;
        xcb_configure_notify_event_t e{};
        e.response_type = XCB_CONFIGURE_NOTIFY;
        e.event = window;
        e.window = window;
        e.x = static_cast<std::int16_t>(g->x - 1);
        e.y = static_cast<std::int16_t>(g->y - 1);
        e.width = g->width;
        e.height = g->height;
        e.border_width = 1;
        xcb_send_event(c_, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&e));
    }

    void apply(const xcb_client_message_event_t& m) {
        if (m.type == requestExtents_) {
            const std::uint32_t none[] = {0, 0, 0, 0};
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, m.window, extents_, XCB_ATOM_CARDINAL,
                                32, 4, none);
            answeredProbe_ = true;
            return;
        }
        // Flags in bits 8 to 11: x, y, width, height, in the order the
        // values of a configure request take.
        const std::uint32_t* d = m.data.data32;
        std::uint16_t mask = 0;
        std::uint32_t values[4];
        int n = 0;
        const std::uint16_t fields[] = {XCB_CONFIG_WINDOW_X, XCB_CONFIG_WINDOW_Y,
                                        XCB_CONFIG_WINDOW_WIDTH, XCB_CONFIG_WINDOW_HEIGHT};
        for (int i = 0; i < 4; ++i) {
            if (d[0] & (1u << (8 + i))) {
                mask |= fields[i];
                values[n++] = d[1 + i];
            }
        }
        xcb_configure_window(c_, m.window, mask, values);
        if (manners_.notifies) notify(m.window);
    }

    const Manners manners_;
    xcb_connection_t* c_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t moveResize_, requestExtents_, extents_, supported_;
    bool redirected_ = false;
    std::atomic<bool> answeredProbe_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The stand-in window manager, and one window of ours at (100, 300) that the
// desktop has read once (so its shape is known to the writes).
struct StandInDesktop {
    explicit StandInDesktop(Manners manners) : wm(manners) {}

    // Fails the test when the desktop cannot be set up.
    void open(const char* title) {
        ASSERT_TRUE(wm.redirected());
        x = connectToTestDesktop();
        ASSERT_TRUE(x);
        desktop = std::make_unique<X11Desktop>(*x, DesktopEntries{});
        const xcb_window_t id = raw.create({.title = title, .geometry = {100, 300, 400, 300}});
        ASSERT_TRUE(roundTrip(raw.raw()));
        // Mapped (and given its border) by the stand-in's own thread.
        ASSERT_TRUE(eventually(
            [&] {
                const auto a = answer(raw.raw(), xcb_get_window_attributes_reply,
                                      xcb_get_window_attributes(raw.raw(), id));
                const auto g =
                    answer(raw.raw(), xcb_get_geometry_reply, xcb_get_geometry(raw.raw(), id));
                return a && g && a->map_state == XCB_MAP_STATE_VIEWABLE &&
                       g->border_width == wm.border();
            },
            10));
        window = Element::window(getpid(), id);
        const Point origin = desktop->accessibilityOrigin();
        ASSERT_EQ(desktop->position(window), (Point{100 - origin.x, 300 - origin.y}));
    }

    SlowWindowManager wm;
    std::unique_ptr<XConnection> x;
    std::unique_ptr<X11Desktop> desktop;
    RawWindows raw;
    Element window;
};

}  // namespace tarvo::x11::testing
