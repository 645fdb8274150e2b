// The whole path on a real desktop: XInput events from the server, the
// gesture engine, the preview and the snap, moving a real window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "app/session/desktop_session.h"
#include "assist/snap_assist.h"
#include "assist/snap_preview.h"
#include "backends/sim/recording_log.h"
#include "backends/sim/recording_surfaces.h"
#include "backends/x11/input/x11_event_tap.h"
#include "backends/x11/x11_desktop.h"
#include "core/feature.h"
#include "core/memory_defaults.h"
#include "gestures/swipe_monitor.h"
#include "support/broken_pipes.h"
#include "windows/window_snapper.h"
#include "x11/input/x_input_fixture.h"
#include "x11/x_desktop_fixture.h"

namespace tarvo::x11::testing {
namespace {

class GestureEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        tarvo::testing::ignoreBrokenPipes();
        if (const char* why = missingTestDesktop()) GTEST_SKIP() << why;
        // The program's own composition root, on a main queue the test
        // steps and settings of its own; the title-bar guard stays out of
        // these drags.
        DesktopSession::Options options;
        options.gestures = DesktopSession::Gestures{&log, &previewSurface, &pickerSurface};
        options.scheduler = &queue;
        options.defaults = &defaults;
        options.titleBarGuard = false;
        std::string error;
        session = DesktopSession::open(options, error);
        ASSERT_TRUE(session) << error;
        x = &session->desktop().connection();
        desktop = &session->desktop();
        desktop->setOwnPid(0);  // the raw windows below belong to this process
        snapper = &session->snapper();
        monitor = session->engine().monitor();
        tap = session->tap();
        session->start();
        ASSERT_TRUE(monitor->isActive().get()) << tap->error();
    }

    void TearDown() override { session.reset(); }

    // A raw window on the primary monitor, once the window manager shows it
    // on top, where a press on its title bar reaches it.
    Element openWindow(RawWindows& raw, const char* wmClass, Rect geometry = {400, 400, 500, 300}) {
        const xcb_window_t id =
            raw.create({.title = "drag me", .wmClass = wmClass, .geometry = geometry});
        std::optional<Element> window;
        const bool shown = eventually(
            [&] {
                nudge.nudge(*x);
                for (const WindowEntry& e : snapper->allWindows()) {
                    if (e.window.id == id) window = e.window;
                }
                const auto frame = window ? snapper->frameOf(*window) : std::nullopt;
                return frame && desktop->elementAt(titleBar(*frame)) == window &&
                       topLevelAt(titleBar(*frame)) == topLevelOf(id);
            },
            5, xcb_get_file_descriptor(x->raw()));
        EXPECT_TRUE(shown) << "the window manager never showed the window on top";
        return window.value_or(Element{});
    }

    // The top-level window (a frame) the server has at a point, which a
    // press there reaches. The window manager may list the windows of a
    // closed client as gone before their frames are.
    xcb_window_t topLevelAt(Point point) {
        const Point origin = desktop->accessibilityOrigin();
        const auto r =
            answer(x->raw(), xcb_translate_coordinates_reply,
                   xcb_translate_coordinates(x->raw(), x->root(), x->root(),
                                             static_cast<std::int16_t>(point.x + origin.x),
                                             static_cast<std::int16_t>(point.y + origin.y)));
        return r ? r->child : xcb_window_t{XCB_WINDOW_NONE};
    }

    // For the messages of failed drags: whether a client (the window
    // manager, moving a window) holds the pointer, and which desktop shows.
    bool pointerGrabbedElsewhere() {
        const auto grab =
            answer(input.raw(), xcb_grab_pointer_reply,
                   xcb_grab_pointer(input.raw(), 0, input.root(), 0, XCB_GRAB_MODE_ASYNC,
                                    XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME));
        const bool held = grab && grab->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
        xcb_ungrab_pointer(input.raw(), XCB_CURRENT_TIME);
        input.sync();
        return held;
    }
    std::uint32_t currentDesktop() {
        const auto d = XConnection::cardinals(
            x->property(x->requestProperty(x->root(), x->ewmh()._NET_CURRENT_DESKTOP)).get());
        return d.empty() ? 0xFFFFFFFFu : d.front();
    }

    // The top-level ancestor of a window: its frame, once it is framed.
    xcb_window_t topLevelOf(xcb_window_t w) {
        for (int depth = 0; depth < 16; ++depth) {
            const auto tree = answer(x->raw(), xcb_query_tree_reply, xcb_query_tree(x->raw(), w));
            if (!tree) return XCB_WINDOW_NONE;
            if (tree->parent == tree->root) return w;
            w = tree->parent;
        }
        return XCB_WINDOW_NONE;
    }

    static Point titleBar(const Rect& frame) { return {frame.midX(), frame.minY() + 8}; }

    // Sends input and runs what the tap makes of it: every press, release
    // and relative move posts one event to the main queue.
    void deliver(const std::function<void()>& send) {
        const std::uint64_t before = queue.posted();
        send();
        ASSERT_TRUE(queue.waitForPosted(before + 1)) << "the tap posted nothing for the input";
        queue.virtualTime().runDue();
    }

    // Presses on the title bar and drags to the primary monitor's left edge.
    void dragToLeftEdge(const Element& window) {
        const auto frame = snapper->frameOf(window);
        ASSERT_TRUE(frame);
        const Point origin = desktop->accessibilityOrigin();
        const Point press = titleBar(*frame);
        // openbox is done with everything before the press: showing the
        // window, and the previous test's windows going away.
        ASSERT_TRUE(windowManagerCaughtUp());
        input.moveTo(static_cast<int>(press.x + origin.x), static_cast<int>(press.y + origin.y));
        ASSERT_NO_FATAL_FAILURE(deliver([&] { input.press(1); }));
        // Relative moves, as a hand makes them: the server reports them as raw
        // motion, and the window manager drags the window along. They stop
        // short of the edge zone (x <= 2) ...
        //
        // Like a hand, they leave openbox time to take the press and then the
        // first move, which starts its drag: openbox moves the window only at
        // motion that comes after the start, so a busy openbox that took the
        // press and every move in one go would start the drag at the last
        // one and leave the window where it was.
        ASSERT_TRUE(windowManagerCaughtUp()) << "openbox never took the press";
        int fromEdge = static_cast<int>(input.pointer().x - origin.x);
        bool started = false;
        while (fromEdge > 10) {
            const int step = std::min(20, fromEdge - 10);
            ASSERT_NO_FATAL_FAILURE(deliver([&] { input.moveBy(-step, 0); }));
            fromEdge -= step;
            if (!std::exchange(started, true)) {
                ASSERT_TRUE(windowManagerCaughtUp()) << "openbox never took the first move";
            }
        }
        // ... until the window manager has moved the window: a press on a
        // title-bar button moves nothing, and the drag only counts a window
        // that moved.
        std::optional<Rect> now;
        ASSERT_TRUE(eventually(
            [&] {
                now = snapper->frameOf(window);
                return now && now->origin != frame->origin;
            },
            5, xcb_get_file_descriptor(x->raw())))
            << "the window manager did not drag the window: it stayed at " << *frame << ", now "
            << ::testing::PrintToString(now) << "; pressed at " << press << ", pointer now at "
            << input.pointer() << ", under it "
            << ::testing::PrintToString(desktop->elementAt(press)) << ", the window "
            << ::testing::PrintToString(window)
            << "; pointer grabbed by another client: " << pointerGrabbedElsewhere() << ", desktop "
            << currentDesktop();
        ASSERT_NO_FATAL_FAILURE(deliver([&] { input.moveBy(-fromEdge, 0); }));
    }

    void release() {
        ASSERT_NO_FATAL_FAILURE(deliver([&] { input.release(1); }));
        EXPECT_EQ(monitor->dragWindow(), std::nullopt);
        queue.virtualTime().advance(0.05);  // the snap follows the release
        queue.virtualTime().advance(1);     // and animates
    }

    PostedQueue queue;
    MemoryDefaults defaults;
    RecordingLog log;
    RecordingPreviewSurface previewSurface{queue};
    RecordingPickerSurface pickerSurface;
    std::unique_ptr<DesktopSession> session;
    // Parts of the session.
    XConnection* x = nullptr;
    X11Desktop* desktop = nullptr;
    WindowSnapper* snapper = nullptr;
    X11EventTap* tap = nullptr;
    SwipeMonitor* monitor = nullptr;
    TestClient input;
    WindowManagerNudge nudge;
};

TEST_F(GestureEndToEnd, TitleBarDragToTheLeftEdgeIsPreviewedAndSnapped) {
    RawWindows raw;
    const Element other = openWindow(raw, "other");
    const Element window = openWindow(raw, "dragged");
    ASSERT_NO_FATAL_FAILURE(dragToLeftEdge(window));
    ASSERT_EQ(monitor->dragWindow(), window) << "the press on the title bar armed the drag";
    ASSERT_EQ(monitor->dragTarget(), SnapPosition::left) << *snapper->frameOf(window);
    EXPECT_TRUE(previewSurface.isOnScreen());
    EXPECT_EQ(previewSurface.boxOpacity(), 1);
    // The box covers the left half of the primary monitor's usable area
    // (all of it on openbox; less the band of a window manager's own
    // panel), in the panel's own coordinates (the panel covers the
    // monitor, whose top-left corner is the origin of both).
    const auto usable = snapper->visibleArea({10, 10, 1, 1});
    ASSERT_TRUE(usable);
    const Rect leftHalf{usable->minX(), usable->minY(), usable->width() / 2, usable->height()};
    EXPECT_EQ(previewSurface.boxFrame(), leftHalf);

    ASSERT_NO_FATAL_FAILURE(release());
    Rect frame;
    ASSERT_TRUE(eventually(
        [&] {
            frame = snapper->frameOf(window).value_or(Rect{});
            return frame == leftHalf;
        },
        5, xcb_get_file_descriptor(x->raw())))
        << frame;
    EXPECT_EQ(previewSurface.boxOpacity(), 0);
    ASSERT_TRUE(pickerSurface.isOpen()) << "Snap Assist offers the free right half";
    ASSERT_EQ(pickerSurface.items().size(), 1u);
    EXPECT_EQ(pickerSurface.items()[0].window, other);
}

// A press looks at the desktop once to learn what it hit, however many
// facts the hit takes: one look to see the desktop as the server has it
// (the windows, their places, the active one), one for the frame of the
// window hit.
TEST_F(GestureEndToEnd, ATitleBarHitLooksAtTheDesktopOnce) {
    RawWindows raw;
    const Element window = openWindow(raw, "hit");
    const Point point = titleBar(*snapper->frameOf(window));
    std::optional<Hit> hit;
    ASSERT_TRUE(eventually(
        [&] {
            nudge.nudge(*x);
            hit = monitor->titleBarHit(point);
            return hit && hit->window == window;
        },
        5, xcb_get_file_descriptor(x->raw())))
        << "the window never became the active one";
    std::uint64_t waits = 0;
    EXPECT_TRUE(eventually(
        [&] {
            const auto before = x->roundTrips();
            hit = monitor->titleBarHit(point);
            waits = x->roundTrips() - before;
            return hit && waits == 2;
        },
        5, xcb_get_file_descriptor(x->raw())))
        << "a title-bar hit took " << waits << " round trips";
}

TEST_F(GestureEndToEnd, WindowsOfAnExcludedApplicationAreNotDragSnapped) {
    RawWindows raw;
    // Elsewhere than the other test's window: a press where the previous
    // test pressed moments ago can read as a double click to the window
    // manager, which then does not start a drag.
    const Element window = openWindow(raw, "shy", {150, 450, 500, 300});
    const auto app = desktop->runningApplication(window.pid);
    ASSERT_TRUE(app && app->bundleIdentifier);
    EXPECT_EQ(*app->bundleIdentifier, "Shy") << "identity from WM_CLASS without a desktop entry";
    defaults.set(SettingKey::excludedApps, "org.example.Other\n" + *app->bundleIdentifier);

    ASSERT_NO_FATAL_FAILURE(dragToLeftEdge(window));
    ASSERT_TRUE(windowManagerCaughtUp()) << "the window manager never finished the drag";
    EXPECT_EQ(monitor->dragWindow(), std::nullopt);
    EXPECT_EQ(monitor->dragTarget(), std::nullopt);
    EXPECT_TRUE(previewSurface.calls().empty()) << "no preview for an excluded application";
    const Rect dragged = *snapper->frameOf(window);
    ASSERT_NO_FATAL_FAILURE(release());
    EXPECT_EQ(snapper->frameOf(window), dragged) << "the window stays where the drag left it";
}

}  // namespace
}  // namespace tarvo::x11::testing
