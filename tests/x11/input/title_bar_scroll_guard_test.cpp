// The title-bar scroll guard against openbox with its default configuration,
// which shades a window on wheel up over its title bar (tests/x11/xvfb-session).

#include "backends/x11/input/title_bar_scroll_guard.h"
#include "support/broken_pipes.h"

#include <gtest/gtest.h>
#include <xcb/res.h>
#include <xcb/xinput.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iostream>
#include <map>
#include <set>
#include <vector>

#include "backends/x11/reply.h"
#include "support/eventually.h"
#include "x11/input/x_input_fixture.h"

namespace tarvo::x11 {
namespace {

using tarvo::testing::eventually;
using testing::PostedQueue;
using testing::TestClient;
using Clock = std::chrono::steady_clock;

constexpr double titleBarHeight = 52;  // the default height of the zone

xcb_atom_t intern(xcb_connection_t* c, const char* name) {
    const auto reply =
        answer(c, xcb_intern_atom_reply,
               xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Client windows of the test's own that count the wheel presses they get,
// through the core protocol (as xterm does) or XInput 2 (as GTK does).
class Windows {
  public:
    struct Window {
        xcb_window_t id = XCB_NONE;
        xcb_window_t frame = XCB_NONE;
        Rect frameRect;  // root space
    };

    explicit Windows(TestClient& client) : client_(client), c_(client.raw()) {
        const xcb_query_extension_reply_t* xi = xcb_get_extension_data(c_, &xcb_input_id);
        xiOpcode_ = xi && xi->present ? xi->major_opcode : 0;
        answer(c_, xcb_input_xi_query_version_reply, xcb_input_xi_query_version(c_, 2, 2));
        state_ = intern(c_, "_NET_WM_STATE");
        shaded_ = intern(c_, "_NET_WM_STATE_SHADED");
        nudge_ = intern(c_, "_TARVO_TEST_NUDGE");
    }

    // Maps a window and waits until openbox has framed and placed it.
    Window create(Rect geometry, bool xinput2) {
        const xcb_window_t w = xcb_generate_id(c_);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        const std::uint32_t coreMask = xinput2 ? 0 : XCB_EVENT_MASK_BUTTON_PRESS;
        const std::uint32_t values[] = {screen->white_pixel,
                                        coreMask | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_create_window(
            c_, XCB_COPY_FROM_PARENT, w, client_.root(), static_cast<std::int16_t>(geometry.minX()),
            static_cast<std::int16_t>(geometry.minY()),
            static_cast<std::uint16_t>(geometry.width()),
            static_cast<std::uint16_t>(geometry.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
            screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 5,
                            "guard");
        if (xinput2) {
            struct {
                xcb_input_event_mask_t head;
                std::uint32_t bits;
            } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_BUTTON_PRESS};
            xcb_input_xi_select_events(c_, w, 1, &mask.head);
        }
        xcb_map_window(c_, w);
        xcb_flush(c_);
        Window window{w, XCB_NONE, {}};
        bool mapped = false;
        const bool ready = wait([&] {
            mapped = mapped || mapNotified_.erase(w) > 0;
            if (!mapped) {
                // openbox may sit on a map request until a root property changes.
                std::uint32_t n = 0;
                xcb_change_property(c_, XCB_PROP_MODE_REPLACE, client_.root(), nudge_,
                                    XCB_ATOM_CARDINAL, 32, 1, &n);
                xcb_flush(c_);
                return false;
            }
            const auto tree = answer(c_, xcb_query_tree_reply, xcb_query_tree(c_, w));
            if (!tree) return false;
            window.frame = tree->parent != tree->root ? tree->parent : XCB_NONE;
            return window.frame != XCB_NONE;
        });
        EXPECT_TRUE(ready) << "openbox did not frame the window";
        const auto g = answer(c_, xcb_get_geometry_reply, xcb_get_geometry(c_, window.frame));
        const auto t = answer(c_, xcb_translate_coordinates_reply,
                              xcb_translate_coordinates(c_, window.frame, client_.root(), 0, 0));
        if (g && t)
            window.frameRect = {double(t->dst_x), double(t->dst_y), double(g->width),
                                double(g->height)};
        return window;
    }

    void destroy(const Window& w) {
        xcb_destroy_window(c_, w.id);
        client_.sync();
    }

    bool shaded(const Window& w) {
        const auto reply = answer(c_, xcb_get_property_reply,
                                  xcb_get_property(c_, 0, w.id, state_, XCB_ATOM_ATOM, 0, 32));
        if (!reply) return false;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        const int n = xcb_get_property_value_length(reply.get()) / 4;
        return std::find(atoms, atoms + n, shaded_) != atoms + n;
    }

    // The windows of a frame's decoration that the guard should hold: mapped
    // and starting within the title-bar zone, not the branch with the client.
    std::uint64_t titleBarWindows(const Window& w) {
        const auto tree = answer(c_, xcb_query_tree_reply, xcb_query_tree(c_, w.frame));
        if (!tree) return 0;
        std::uint64_t count = 0;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const auto a = answer(c_, xcb_get_window_attributes_reply,
                                  xcb_get_window_attributes(c_, children[i]));
            const auto g = answer(c_, xcb_get_geometry_reply, xcb_get_geometry(c_, children[i]));
            if (a && g && a->map_state == XCB_MAP_STATE_VIEWABLE && g->y < titleBarHeight &&
                !holds(children[i], w.id)) {
                ++count;
            }
        }
        return count;
    }

    // Wheel presses each window got, by button.
    int presses(const Window& w, int button) const {
        const auto it = presses_.find({w.id, button});
        return it == presses_.end() ? 0 : it->second;
    }

    // Handles the events that arrive, until `condition` holds; false when
    // `seconds` pass first.
    [[nodiscard]] bool wait(const std::function<bool()>& condition, double seconds = 5) {
        return eventually(
            [&] {
                while (const Event e = pollEvent(c_)) take(*e);
                return condition();
            },
            seconds, xcb_get_file_descriptor(c_));
    }

  private:
    bool holds(xcb_window_t ancestor, xcb_window_t window) {
        for (int depth = 0; depth < 16 && window != XCB_NONE; ++depth) {
            if (window == ancestor) return true;
            const auto tree = answer(c_, xcb_query_tree_reply, xcb_query_tree(c_, window));
            if (!tree) return false;
            window = tree->parent == tree->root ? xcb_window_t{XCB_NONE} : tree->parent;
        }
        return false;
    }

    void take(const xcb_generic_event_t& e) {
        switch (e.response_type & 0x7f) {
            case XCB_BUTTON_PRESS: {
                const auto& b = reinterpret_cast<const xcb_button_press_event_t&>(e);
                ++presses_[{b.event, b.detail}];
                break;
            }
            case XCB_GE_GENERIC: {
                const auto& ge = reinterpret_cast<const xcb_input_button_press_event_t&>(e);
                if (ge.extension == xiOpcode_ && ge.event_type == XCB_INPUT_BUTTON_PRESS &&
                    !(ge.flags & XCB_INPUT_POINTER_EVENT_FLAGS_POINTER_EMULATED)) {
                    ++presses_[{ge.event, static_cast<int>(ge.detail)}];
                }
                break;
            }
            case XCB_MAP_NOTIFY:
                mapNotified_.insert(
                    {reinterpret_cast<const xcb_map_notify_event_t&>(e).window, true});
                break;
            default:
                break;
        }
    }

    TestClient& client_;
    xcb_connection_t* c_;
    std::uint8_t xiOpcode_ = 0;
    xcb_atom_t state_, shaded_, nudge_;
    std::map<std::pair<xcb_window_t, int>, int> presses_;
    std::map<xcb_window_t, bool> mapNotified_;
};

class TitleBarScrollGuardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tarvo::testing::ignoreBrokenPipes();
        if (const char* why = testing::missingTestDesktop()) GTEST_SKIP() << why;
        ASSERT_TRUE(client.ok());
        windows = std::make_unique<Windows>(client);
    }

    void TearDown() override {
        if (!client.ok()) return;
        // Every click ended: no button is left down, and nobody holds the
        // pointer.
        EXPECT_EQ(pointerButtons(), 0);
        const auto grab =
            answer(client.raw(), xcb_grab_pointer_reply,
                   xcb_grab_pointer(client.raw(), 0, client.root(), 0, XCB_GRAB_MODE_ASYNC,
                                    XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME));
        ASSERT_NE(grab, nullptr);
        EXPECT_EQ(grab->status, XCB_GRAB_STATUS_SUCCESS) << "the pointer is still grabbed";
        xcb_ungrab_pointer(client.raw(), XCB_CURRENT_TIME);
        client.sync();
    }

    // Starts a guard and waits until it holds the title bars of `guarded`,
    // every window of them the server shows, and no other frame.
    std::unique_ptr<TitleBarScrollGuard> startGuard(const std::vector<Windows::Window>& guarded) {
        auto guard = std::make_unique<TitleBarScrollGuard>(queue, [] { return titleBarHeight; });
        EXPECT_TRUE(guard->start()) << guard->error();
        EXPECT_TRUE(guarding(*guard, {}, guarded)) << "the guard did not take up the frames";
        return guard;
    }

    // The guard holds `before` plus the title bars of `added`, as they are now.
    bool guarding(const TitleBarScrollGuard& guard, TitleBarScrollGuard::Statistics before,
                  const std::vector<Windows::Window>& added) {
        return eventually([&] {
            std::uint64_t decorations = before.decorations;
            for (const auto& w : added) decorations += windows->titleBarWindows(w);
            const auto now = guard.statistics();
            return now.frames == before.frames + added.size() && now.decorations == decorations;
        });
    }

    // A wheel click at a root position.
    void wheel(Point at, std::uint8_t button) {
        client.moveTo(static_cast<int>(at.x), static_cast<int>(at.y));
        client.click(button);
    }

    // Clicks sent back to back, as fast as a free-spinning wheel or a fast
    // two-finger stroke turned into wheel clicks; one round trip at the end.
    void burst(Point at, int clicks, std::uint8_t first, std::uint8_t second) {
        client.moveTo(static_cast<int>(at.x), static_cast<int>(at.y));
        for (int i = 0; i < clicks; ++i) {
            const std::uint8_t b = i % 2 ? second : first;
            xcb_test_fake_input(client.raw(), XCB_BUTTON_PRESS, b, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                                0);
            xcb_test_fake_input(client.raw(), XCB_BUTTON_RELEASE, b, XCB_CURRENT_TIME, XCB_NONE, 0,
                                0, 0);
        }
        client.sync();
    }

    int pointerButtons() {
        const auto reply = answer(client.raw(), xcb_query_pointer_reply,
                                  xcb_query_pointer(client.raw(), client.root()));
        return reply ? reply->mask & 0x1f00 : -1;
    }

    // The clients the server serves now, by the base of their resource ids.
    std::set<std::uint32_t> serverClients() {
        std::set<std::uint32_t> bases;
        const auto reply =
            answer(client.raw(), xcb_res_query_clients_reply, xcb_res_query_clients(client.raw()));
        if (!reply) return bases;
        for (auto it = xcb_res_query_clients_clients_iterator(reply.get()); it.rem;
             xcb_res_client_next(&it)) {
            bases.insert(it.data->resource_base);
        }
        return bases;
    }

    static Point onTitleBar(const Windows::Window& w) {
        return {w.frameRect.minX() + 100, w.frameRect.minY() + 10};
    }

    PostedQueue queue;
    TestClient client;
    std::unique_ptr<Windows> windows;
};

// The behaviour the guard exists for; without it the rest proves nothing.
TEST_F(TitleBarScrollGuardTest, WithoutTheGuardOpenboxShadesOnWheelUpOverTheTitleBar) {
    const auto w = windows->create({200, 300, 400, 300}, false);
    wheel(onTitleBar(w), 4);
    EXPECT_TRUE(windows->wait([&] { return windows->shaded(w); }));
    wheel(onTitleBar(w), 5);  // openbox unshades on wheel down
    EXPECT_TRUE(windows->wait([&] { return !windows->shaded(w); }));
}

TEST_F(TitleBarScrollGuardTest, WheelOverTheTitleBarNeverReachesTheWindowManager) {
    const auto w = windows->create({200, 300, 400, 300}, false);
    const auto guard = startGuard({w});

    constexpr int clicks = 100;
    for (int i = 0; i < clicks; ++i) {
        // Up shades, down would unshade: every second click could hide a
        // leak, so look after each up click.
        wheel(onTitleBar(w), i % 2 ? 5 : 4);
        if (i % 2 == 0) {
            ASSERT_TRUE(testing::windowManagerCaughtUp());
            ASSERT_FALSE(windows->shaded(w)) << "click " << i;
        }
    }
    ASSERT_TRUE(eventually([&] { return guard->statistics().kept >= clicks; }))
        << "kept " << guard->statistics().kept;
    EXPECT_EQ(guard->statistics().kept, static_cast<std::uint64_t>(clicks));
    EXPECT_EQ(windows->presses(w, 4) + windows->presses(w, 5), 0);
}

TEST_F(TitleBarScrollGuardTest, ABurstOverTheTitleBarIsKeptWholeAndLeavesNothingBehind) {
    const auto w = windows->create({200, 300, 400, 300}, false);
    const auto guard = startGuard({w});
    constexpr int clicks = 400;
    burst(onTitleBar(w), clicks, 4, 4);
    ASSERT_TRUE(eventually([&] { return guard->statistics().kept >= clicks; }))
        << "kept " << guard->statistics().kept << " of " << clicks;
    ASSERT_TRUE(testing::windowManagerCaughtUp());
    EXPECT_FALSE(windows->shaded(w));
    EXPECT_EQ(guard->statistics().kept, static_cast<std::uint64_t>(clicks));
}

// Over the window's content the wheel is the application's, also inside the
// title-bar band below the window manager's own title bar.
TEST_F(TitleBarScrollGuardTest, WheelOverContentReachesTheApplication) {
    const auto core = windows->create({100, 300, 400, 300}, false);
    const auto xi2 = windows->create({700, 300, 400, 300}, true);
    const auto guard = startGuard({core, xi2});

    struct Case {
        const char* what;
        Windows::Window window;
        double y;  // below the frame's top
    };
    const double titleBar = 20;  // openbox's default theme
    const std::vector<Case> cases{
        {"core events, mid-window", core, 150},
        {"core events, in the band below the title bar", core, titleBar + 10},
        {"XInput 2 events, mid-window", xi2, 150},
        {"XInput 2 events, in the band below the title bar", xi2, titleBar + 10},
    };
    constexpr int clicks = 100;
    std::vector<double> latencies;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Point at{c.window.frameRect.minX() + 100, c.window.frameRect.minY() + c.y};
        client.moveTo(static_cast<int>(at.x), static_cast<int>(at.y));
        for (int i = 0; i < clicks; ++i) {
            const int button = 4 + i % 4;
            const int before = windows->presses(c.window, button);
            const auto sent = Clock::now();
            client.click(static_cast<std::uint8_t>(button));
            ASSERT_TRUE(windows->wait([&] { return windows->presses(c.window, button) > before; }))
                << "click " << i << " did not reach the application";
            latencies.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        }
        EXPECT_FALSE(windows->shaded(c.window));
    }
    EXPECT_EQ(guard->statistics().kept, 0u);

    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double p) {
        return latencies[static_cast<std::size_t>(p * static_cast<double>(latencies.size() - 1))];
    };
    std::cout << "wheel clicks over content: " << latencies.size() << ", click to delivery median "
              << at(0.5) << " ms, 99% " << at(0.99) << " ms, max " << latencies.back() << " ms\n";
}

TEST_F(TitleBarScrollGuardTest, ABurstOverContentReachesTheApplicationWhole) {
    const auto w = windows->create({200, 300, 400, 300}, false);
    const auto guard = startGuard({w});
    constexpr int clicks = 200;  // of each button
    burst({w.frameRect.minX() + 100, w.frameRect.minY() + 150}, 2 * clicks, 4, 5);
    EXPECT_TRUE(windows->wait([&] {
        return windows->presses(w, 4) >= clicks && windows->presses(w, 5) >= clicks;
    })) << windows->presses(w, 4)
        << " and " << windows->presses(w, 5) << " of " << clicks;
    EXPECT_EQ(guard->statistics().kept, 0u);
}

TEST_F(TitleBarScrollGuardTest, NewWindowsAreGuardedAndClosedOnesForgotten) {
    const auto guard = startGuard({});
    const auto before = guard->statistics();
    const auto w = windows->create({300, 400, 300, 200}, false);
    ASSERT_TRUE(guarding(*guard, before, {w}));
    wheel(onTitleBar(w), 4);
    ASSERT_TRUE(eventually([&] { return guard->statistics().kept == 1; }));
    ASSERT_TRUE(testing::windowManagerCaughtUp());
    EXPECT_FALSE(windows->shaded(w));

    windows->destroy(w);
    EXPECT_TRUE(eventually([&] {
        const auto now = guard->statistics();
        return now.frames == before.frames && now.decorations == before.decorations;
    }));
}

TEST_F(TitleBarScrollGuardTest, StoppingTheGuardGivesTheWheelBack) {
    const auto w = windows->create({200, 300, 400, 300}, false);
    const auto before = serverClients();
    auto guard = startGuard({w});
    std::set<std::uint32_t> guards;
    for (std::uint32_t c : serverClients()) {
        if (!before.contains(c)) guards.insert(c);
    }
    ASSERT_FALSE(guards.empty()) << "the guard has a connection of its own";
    guard.reset();
    // Its grabs go when the server has handled the end of its connection,
    // which may come after a click this test sends.
    ASSERT_TRUE(eventually([&] {
        const auto now = serverClients();
        return std::none_of(guards.begin(), guards.end(),
                            [&](std::uint32_t c) { return now.contains(c); });
    })) << "the server still serves the stopped guard";
    wheel(onTitleBar(w), 4);
    EXPECT_TRUE(windows->wait([&] { return windows->shaded(w); }));
    wheel(onTitleBar(w), 5);
    EXPECT_TRUE(windows->wait([&] { return !windows->shaded(w); }));
}

}  // namespace
}  // namespace tarvo::x11
