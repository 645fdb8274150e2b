// The event tap on a real X server, driven with XTest. The test desktop
// (tests/x11/xvfb-session) has two monitors: the primary at root (0, 180),
// 1440 x 900, and a second at (1440, 0), 1920 x 1080; the accessibility
// origin is the primary's top-left corner.

#include "backends/x11/input/x11_event_tap.h"
#include "support/broken_pipes.h"

#include "backends/x11/input/scroll_phaser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/x11/reply.h"
#include "backends/x11/x11_desktop.h"
#include "x11/input/x_input_fixture.h"

namespace tarvo::x11 {
namespace {

using testing::PostedQueue;
using testing::TestClient;

constexpr Point primaryOrigin{0, 180};

Point toAccessibility(Point root) {
    return {root.x - primaryOrigin.x, root.y - primaryOrigin.y};
}

class X11EventTapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tarvo::testing::ignoreBrokenPipes();
        if (const char* why = testing::missingTestDesktop()) GTEST_SKIP() << why;
        std::string error;
        x = XConnection::open(nullptr, error);
        ASSERT_TRUE(x) << error;
        desktop = std::make_unique<X11Desktop>(*x, DesktopEntries{});
        ASSERT_EQ(desktop->accessibilityOrigin(), primaryOrigin) << "unexpected test desktop";
        tap = std::make_unique<X11EventTap>(queue, *desktop);
        ASSERT_TRUE(tap->createTap([this](const TapEvent& e) {
            events.push_back(e);
            return TapDisposition::pass;
        })) << tap->error();
        ASSERT_TRUE(client.ok());
    }

    void TearDown() override {
        // Leave no button down for the next test.
        if (client.ok()) {
            for (std::uint8_t b : {1, 4, 5, 6, 7}) client.release(b);
        }
        tap.reset();
    }

    bool sawType(std::uint32_t type) const {
        for (const TapEvent& e : events) {
            if (e.type == type) return true;
        }
        return false;
    }

    PostedQueue queue;
    std::unique_ptr<XConnection> x;
    std::unique_ptr<X11Desktop> desktop;
    std::unique_ptr<X11EventTap> tap;
    TestClient client;
    std::vector<TapEvent> events;
};

TEST_F(X11EventTapTest, APressMoveAndReleaseAreDownDraggedUpInAccessibilitySpace) {
    struct Case {
        const char* what;
        Point start;  // root space
    };
    const std::vector<Case> cases{
        {"on the primary monitor", {300, 500}},
        {"on the second monitor, above the primary's top", {2000, 60}},
    };
    constexpr int steps = 12, stepX = 10, stepY = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        client.moveTo(static_cast<int>(c.start.x), static_cast<int>(c.start.y));
        client.press(1);
        // X's raw events carry no location: the tap reads the pointer when
        // its thread takes the event, a fraction of a millisecond later for
        // a hand on a mouse. XTest is faster than a hand, so wait for it.
        ASSERT_TRUE(queue.runUntil([&] { return sawType(TapEventType::leftMouseDown); }));
        for (int i = 0; i < steps; ++i) client.moveBy(stepX, stepY);
        const Point end = client.pointer();
        ASSERT_EQ(end, (Point{c.start.x + steps * stepX, c.start.y + steps * stepY}));
        client.release(1);
        ASSERT_TRUE(queue.runUntil([&] { return sawType(TapEventType::leftMouseUp); }));

        ASSERT_GE(events.size(), 3u);
        EXPECT_EQ(events.front().type, TapEventType::leftMouseDown);
        EXPECT_EQ(events.front().location, toAccessibility(c.start));
        EXPECT_EQ(events.back().type, TapEventType::leftMouseUp);
        EXPECT_EQ(events.back().location, toAccessibility(end));
        // Between them only dragged events, along the path, the last at the
        // end; coalescing may leave out intermediate ones, never the last.
        // Each reads the pointer when it runs, so two may share a location.
        const std::vector<TapEvent> dragged(events.begin() + 1, events.end() - 1);
        ASSERT_FALSE(dragged.empty());
        EXPECT_LE(dragged.size(), static_cast<std::size_t>(steps));
        double previousX = toAccessibility(c.start).x;
        EXPECT_GT(dragged.front().location.x, previousX);
        for (const TapEvent& e : dragged) {
            EXPECT_EQ(e.type, TapEventType::leftMouseDragged);
            EXPECT_GE(e.location.x, previousX);
            previousX = e.location.x;
        }
        EXPECT_EQ(dragged.back().location, toAccessibility(end));
    }
}

TEST_F(X11EventTapTest, MotionWithoutTheButtonIsNoDrag) {
    client.moveTo(400, 400);
    for (int i = 0; i < 5; ++i) client.moveBy(8, 0);
    client.click(1);
    ASSERT_TRUE(queue.runUntil([&] { return sawType(TapEventType::leftMouseUp); }));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, TapEventType::leftMouseDown);
    EXPECT_EQ(events[1].type, TapEventType::leftMouseUp);
    EXPECT_EQ(events[1].location, toAccessibility({440, 400}));
}

// Raw motion wakes the input thread only while the left button is down: a
// pointer that merely moves costs the program nothing. (The XTest pointer
// is no touchpad, so nothing else selects its motion.)
TEST_F(X11EventTapTest, OnlyADragWakesTheInputThreadForMotion) {
    // A wheel click goes through the same connection after the motion sent
    // before it: once its scroll has arrived, that motion has been handled.
    const auto handledSoFar = [&] {
        const auto scrolls = [&] {
            std::size_t n = 0;
            for (const TapEvent& e : events) n += e.type == TapEventType::scrollWheel;
            return n;
        };
        const std::size_t before = scrolls();
        client.click(5);
        return queue.runUntil([&] { return scrolls() > before; });
    };
    client.moveTo(300, 300);
    for (int i = 0; i < 20; ++i) client.moveBy(3, 0);
    ASSERT_TRUE(handledSoFar());
    EXPECT_EQ(tap->rawMotionEvents(), 0u);

    client.press(1);
    ASSERT_TRUE(queue.runUntil([&] { return sawType(TapEventType::leftMouseDown); }));
    for (int i = 0; i < 5; ++i) client.moveBy(5, 0);
    client.release(1);
    ASSERT_TRUE(queue.runUntil([&] { return sawType(TapEventType::leftMouseUp); }));
    EXPECT_TRUE(sawType(TapEventType::leftMouseDragged));
    EXPECT_GE(tap->rawMotionEvents(), 5u);

    ASSERT_TRUE(handledSoFar());
    const std::uint64_t afterDrag = tap->rawMotionEvents();
    for (int i = 0; i < 20; ++i) client.moveBy(-3, 0);
    ASSERT_TRUE(handledSoFar());
    EXPECT_EQ(tap->rawMotionEvents(), afterDrag);
}

// The XTest pointer has no scroll valuators: its wheel buttons are all the
// server reports, and they are scrolls of one click without a phase.
TEST_F(X11EventTapTest, WheelButtonsArePhaselessScrollsOfOneClick) {
    struct Case {
        std::uint8_t button;
        double dx, dy;
    };
    const double click = ScrollPhaser::pointsPerIncrement;
    const std::vector<Case> cases{{4, 0, click}, {5, 0, -click}, {6, click, 0}, {7, -click, 0}};
    client.moveTo(700, 600);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        events.clear();
        client.click(c.button);
        ASSERT_TRUE(queue.runUntil([&] { return !events.empty(); }));
        // Nothing else arrives with it.
        client.click(1);
        ASSERT_TRUE(queue.runUntil([&] { return sawType(TapEventType::leftMouseUp); }));
        ASSERT_EQ(events.size(), 3u);
        const TapEvent& e = events[0];
        EXPECT_EQ(e.type, TapEventType::scrollWheel);
        EXPECT_EQ(e.scrollPhase, ScrollPhase::none);
        EXPECT_EQ(e.momentumPhase, 0);
        EXPECT_EQ(e.scrollingDeltaX, c.dx);
        EXPECT_EQ(e.scrollingDeltaY, c.dy);
        EXPECT_EQ(e.location, toAccessibility({700, 600}));
    }
    EXPECT_TRUE(queue.virtualTime().idle()) << "a wheel click armed a timer";
}

TEST_F(X11EventTapTest, ThePointerLocationIsInAccessibilitySpace) {
    for (const Point root : {Point{10, 200}, Point{1500, 40}, Point{3000, 1000}}) {
        client.moveTo(static_cast<int>(root.x), static_cast<int>(root.y));
        EXPECT_EQ(tap->currentPointerLocation(), toAccessibility(root));
    }
}

TEST_F(X11EventTapTest, TheServersPinchesAreSelected) {
    // Xvfb speaks XInput 2.4, though nothing in it makes gestures.
    EXPECT_TRUE(tap->pinchesAvailable());
}

TEST_F(X11EventTapTest, ALostConnectionIsReportedOnceAndEndsDelivery) {
    int lost = 0;
    tap->setOnLost([&] { ++lost; });
    // The server closes the tap's connection as if the client were killed:
    // by a resource of that connection.
    XConnection* tapConnection = tap->connection();
    ASSERT_NE(tapConnection, nullptr);
    xcb_connection_t* c = tapConnection->raw();
    const xcb_window_t resource = xcb_generate_id(c);
    xcb_create_window(c, 0, resource, tapConnection->root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    ASSERT_TRUE(roundTrip(c));  // it exists now
    xcb_kill_client(client.raw(), resource);
    client.sync();
    ASSERT_TRUE(queue.runUntil([&] { return lost > 0; }));

    // A second tap sees the input that the lost one must not deliver.
    X11EventTap witness(queue, *desktop);
    std::vector<TapEvent> seen;
    ASSERT_TRUE(witness.createTap([&seen](const TapEvent& e) {
        seen.push_back(e);
        return TapDisposition::pass;
    }));
    events.clear();
    client.moveTo(600, 600);
    client.click(5);
    client.click(1);
    ASSERT_TRUE(queue.runUntil([&] { return seen.size() >= 3; }));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(tap->currentPointerLocation());
}

TEST_F(X11EventTapTest, NothingPostedRunsAfterTheTapIsDestroyed) {
    client.moveTo(300, 300);
    client.press(1);
    // The down is posted once the thread listens to the drag's motion.
    ASSERT_TRUE(queue.waitForPosted(1));
    for (int i = 0; i < 10; ++i) client.moveBy(5, 5);
    client.release(1);
    client.click(5);
    // Down, at least one drag, up and the scroll are posted, not yet run.
    ASSERT_TRUE(queue.waitForPosted(4));
    tap.reset();
    EXPECT_GE(queue.virtualTime().runDue(), 4u);
    EXPECT_TRUE(events.empty());
}

TEST(X11EventTapWithoutServer, CreateTapFailsWithAReason) {
    PostedQueue queue;
    X11EventTap tap(
        queue, [] { return Point{}; }, ":65533");
    EXPECT_FALSE(tap.createTap([](const TapEvent&) { return TapDisposition::pass; }));
    EXPECT_NE(tap.error().find("cannot open X display"), std::string::npos) << tap.error();
    EXPECT_FALSE(tap.currentPointerLocation());
}

}  // namespace
}  // namespace tarvo::x11
