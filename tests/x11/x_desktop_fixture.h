#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/sim/virtual_scheduler.h"
#include "backends/x11/reply.h"
#include "backends/x11/x11_desktop.h"
#include "core/feature.h"
#include "core/memory_defaults.h"
#include "support/broken_pipes.h"
#include "support/eventually.h"
#include "windows/window_snapper.h"

extern char** environ;

namespace tarvo::x11::testing {

using tarvo::testing::eventually;

// The window manager sometimes holds a map request until a root property
// changes; touching one while waiting for a window unsticks it. At most
// every 50 ms: each touch is an event for every client that watches the
// root, the waiting test's own connection included, and touching at every
// wake-up would keep the waits spinning.
class WindowManagerNudge {
  public:
    void nudge(XConnection& x) {
        const auto now = std::chrono::steady_clock::now();
        if (now - last_ < std::chrono::milliseconds(50)) return;
        last_ = now;
        const std::uint32_t value = count_++;
        xcb_change_property(x.raw(), XCB_PROP_MODE_REPLACE, x.root(), XCB_ATOM_CUT_BUFFER0,
                            XCB_ATOM_CARDINAL, 32, 1, &value);
        x.flush();
    }

  private:
    std::chrono::steady_clock::time_point last_{};
    std::uint32_t count_ = 0;
};

// A connection to the test desktop, as a client that survives the server
// closing it; a failure to connect is reported as a test failure.
inline std::unique_ptr<XConnection> connectToTestDesktop() {
    tarvo::testing::ignoreBrokenPipes();
    std::string error;
    auto x = XConnection::open(nullptr, error);
    if (!x) ADD_FAILURE() << error;
    return x;
}

// A raw client window of our own, created on its own connection, with just
// the properties a test asks for.
struct RawWindowSpec {
    std::string title = "raw";
    std::string wmClass = "rawtest";    // instance; the class is its capitalised form
    Rect geometry{100, 100, 400, 300};  // root space, client area
    Size minimumSize{};
    Size increments{};
    Size baseSize{};
    std::string type{};  // e.g. "_NET_WM_WINDOW_TYPE_DOCK"; empty: none set
    xcb_window_t transientFor = XCB_WINDOW_NONE;
    std::optional<std::uint32_t> desktop{};
    std::vector<std::uint32_t> strutPartial{};
    // Client-side shadows (_GTK_FRAME_EXTENTS): left, right, top, bottom.
    std::vector<std::uint32_t> shadows{};
    bool map = true;
};

class RawWindows {
  public:
    RawWindows() {
        c_ = xcb_connect(nullptr, nullptr);
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    }
    // The windows go, and the window manager lets go of them, before the
    // next test starts: that test's connection takes over these window ids,
    // and a window manager still holding an old window would take the new
    // one of the same id for it (placing it where the old one was).
    ~RawWindows() {
        for (const xcb_window_t w : created_) xcb_destroy_window(c_, w);
        xcb_flush(c_);
        const xcb_atom_t list = atom("_NET_CLIENT_LIST");
        EXPECT_TRUE(tarvo::testing::eventually(
            [&] {
                const auto reply =
                    answer(c_, xcb_get_property_reply,
                           xcb_get_property(c_, 0, screen_->root, list, XCB_ATOM_WINDOW, 0, 4096));
                if (!reply) return true;
                const auto* ids =
                    static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
                const int count = xcb_get_property_value_length(reply.get()) / 4;
                return std::none_of(ids, ids + count, [&](xcb_window_t id) {
                    return std::find(created_.begin(), created_.end(), id) != created_.end();
                });
            },
            10))
            << "the window manager never let go of the test's windows";
        xcb_disconnect(c_);
    }

    xcb_window_t create(const RawWindowSpec& s) {
        const xcb_window_t w = xcb_generate_id(c_);
        const std::uint32_t values[] = {
            screen_->white_pixel, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, screen_->root,
                          static_cast<std::int16_t>(s.geometry.minX()),
                          static_cast<std::int16_t>(s.geometry.minY()),
                          static_cast<std::uint16_t>(s.geometry.width()),
                          static_cast<std::uint16_t>(s.geometry.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        xcb_icccm_set_wm_name(c_, w, XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(s.title.size()),
                              s.title.c_str());
        std::string cls = s.wmClass;
        cls[0] = static_cast<char>(std::toupper(cls[0]));
        const std::string both = s.wmClass + '\0' + cls + '\0';
        xcb_icccm_set_wm_class(c_, w, static_cast<std::uint32_t>(both.size()), both.data());
        xcb_size_hints_t hints{};
        xcb_icccm_size_hints_set_position(&hints, 1, static_cast<std::int32_t>(s.geometry.minX()),
                                          static_cast<std::int32_t>(s.geometry.minY()));
        xcb_icccm_size_hints_set_win_gravity(&hints, XCB_GRAVITY_NORTH_WEST);
        if (s.minimumSize.width > 0 || s.minimumSize.height > 0) {
            xcb_icccm_size_hints_set_min_size(&hints,
                                              static_cast<std::int32_t>(s.minimumSize.width),
                                              static_cast<std::int32_t>(s.minimumSize.height));
        }
        if (s.increments.width > 0 || s.increments.height > 0) {
            xcb_icccm_size_hints_set_resize_inc(&hints,
                                                static_cast<std::int32_t>(s.increments.width),
                                                static_cast<std::int32_t>(s.increments.height));
            xcb_icccm_size_hints_set_base_size(&hints, static_cast<std::int32_t>(s.baseSize.width),
                                               static_cast<std::int32_t>(s.baseSize.height));
        }
        xcb_icccm_set_wm_normal_hints(c_, w, &hints);
        if (!s.type.empty()) {
            const xcb_atom_t type = atom(s.type);
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, atom("_NET_WM_WINDOW_TYPE"),
                                XCB_ATOM_ATOM, 32, 1, &type);
        }
        if (s.transientFor != XCB_WINDOW_NONE) {
            xcb_icccm_set_wm_transient_for(c_, w, s.transientFor);
        }
        if (s.desktop) {
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, atom("_NET_WM_DESKTOP"),
                                XCB_ATOM_CARDINAL, 32, 1, &*s.desktop);
        }
        if (!s.strutPartial.empty()) {
            xcb_change_property(
                c_, XCB_PROP_MODE_REPLACE, w, atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32,
                static_cast<std::uint32_t>(s.strutPartial.size()), s.strutPartial.data());
        }
        if (!s.shadows.empty()) {
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, atom("_GTK_FRAME_EXTENTS"),
                                XCB_ATOM_CARDINAL, 32, static_cast<std::uint32_t>(s.shadows.size()),
                                s.shadows.data());
        }
        if (s.map) xcb_map_window(c_, w);
        xcb_flush(c_);
        created_.push_back(w);
        return w;
    }

    void destroy(xcb_window_t w) {
        xcb_destroy_window(c_, w);
        xcb_flush(c_);
        created_.erase(std::remove(created_.begin(), created_.end(), w), created_.end());
    }

    // Iconifies through the window manager, as a user would.
    void iconify(xcb_window_t w) {
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = w;
        m.type = atom("WM_CHANGE_STATE");
        m.data.data32[0] = XCB_ICCCM_WM_STATE_ICONIC;
        xcb_send_event(c_, 0, screen_->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&m));
        xcb_flush(c_);
    }

    xcb_atom_t atom(const std::string& name) {
        const auto r =
            answer(c_, xcb_intern_atom_reply,
                   xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(name.size()), name.c_str()));
        return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // Where the window manager put the window's frame (its top-level
    // ancestor), in root space, as the server says; none while unframed.
    std::optional<Rect> frame(xcb_window_t w) {
        xcb_window_t top = w;
        for (int depth = 0; depth < 16; ++depth) {
            const auto tree = answer(c_, xcb_query_tree_reply, xcb_query_tree(c_, top));
            if (!tree) return std::nullopt;
            if (tree->parent == tree->root) break;
            top = tree->parent;
        }
        if (top == w) return std::nullopt;
        const auto g = answer(c_, xcb_get_geometry_reply, xcb_get_geometry(c_, top));
        if (!g) return std::nullopt;
        const double border = g->border_width;
        return Rect{double(g->x), double(g->y), g->width + 2 * border, g->height + 2 * border};
    }

    xcb_connection_t* raw() { return c_; }

  private:
    xcb_connection_t* c_;
    xcb_screen_t* screen_;
    std::vector<xcb_window_t> created_;
};

// The position and area of a snap, for where a window that took another size
// than the target belongs.
struct Snapped {
    SnapPosition position;
    Rect area;
};

// The desktop of tests/x11/xvfb-session: a 1440 x 900 primary monitor at
// root (0, 180) and a 1920 x 1080 monitor at root (1440, 0).
class XDesktopTest : public ::testing::Test {
  protected:
    static constexpr double primaryTop = 180;

    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (tests/x11/xvfb-session)";
        x = connectToTestDesktop();
        ASSERT_TRUE(x);
        desktop = std::make_unique<X11Desktop>(*x);
        // The raw windows the tests make belong to this process; let them
        // count as other applications' windows.
        desktop->setOwnPid(0);
        Feature::registerDefaults(defaults);
        snapper =
            std::make_unique<WindowSnapper>(*desktop, *desktop, *desktop, scheduler, defaults);
    }

    void TearDown() override {
        for (pid_t pid : children) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }

    pid_t spawn(std::vector<std::string> argv) {
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ), 0);
        children.push_back(pid);
        return pid;
    }

    // The desktop's connection, where every change of a window or of the
    // root arrives as an event: what a wait for the desktop wakes on.
    int wakeFd() const { return xcb_get_file_descriptor(x->raw()); }

    void nudge() { windowManagerNudge.nudge(*x); }

    // The standard window whose application has this pid, once it is managed.
    std::optional<Element> managedWindow(const std::function<bool(const WindowEntry&)>& match,
                                         double seconds = 10) {
        std::optional<Element> found;
        const bool managed = eventually(
            [&] {
                nudge();
                for (const WindowEntry& e : snapper->allWindows()) {
                    if (match(e)) {
                        found = e.window;
                        return true;
                    }
                }
                return false;
            },
            seconds, wakeFd());
        EXPECT_TRUE(managed) << "the window manager never listed the window";
        return found;
    }

    std::optional<Element> windowOfPid(pid_t pid) {
        return managedWindow([pid](const WindowEntry& e) { return e.app.pid == pid; });
    }

    std::optional<Element> windowOf(xcb_window_t id) {
        return managedWindow([id](const WindowEntry& e) { return e.window.id == id; });
    }

    // Runs the virtual animation to its end, then waits for the window
    // manager to apply the last writes.
    std::optional<Rect> settle(const Element& window, const Rect& expected, Size tolerance = {},
                               std::optional<Snapped> snap = std::nullopt) {
        scheduler.advance(2);
        std::optional<Rect> frame;
        EXPECT_TRUE(eventually(
            [&] {
                frame = snapper->frameOf(window);
                return frame && landed(*frame, expected, tolerance, snap);
            },
            5, wakeFd()))
            << "the window never landed on " << expected << "; last frame "
            << ::testing::PrintToString(frame);
        return frame;
    }

    // Size no larger than asked and short of it by less than one size
    // increment. Position exact; after a snap, where the snap's position
    // puts a window of that size (its pinned edges on the target's), to
    // within the rounding to whole pixels.
    static bool landed(const Rect& frame, const Rect& expected, Size increments,
                       std::optional<Snapped> snap = std::nullopt) {
        const double dw = expected.width() - frame.width();
        const double dh = expected.height() - frame.height();
        const bool sized = dw >= 0 && dh >= 0 && dw < std::max(1.0, increments.width) &&
                           dh < std::max(1.0, increments.height);
        if (!snap) return sized && frame.origin == expected.origin;
        const Point at =
            WindowSnapper::fit(snap->position, expected, frame.size, snap->area).origin;
        return sized && std::abs(frame.minX() - at.x) <= 0.5 &&
               std::abs(frame.minY() - at.y) <= 0.5;
    }

    std::unique_ptr<XConnection> x;
    std::unique_ptr<X11Desktop> desktop;
    VirtualScheduler scheduler;
    MemoryDefaults defaults;
    std::unique_ptr<WindowSnapper> snapper;
    std::vector<pid_t> children;
    WindowManagerNudge windowManagerNudge;
};

}  // namespace tarvo::x11::testing
