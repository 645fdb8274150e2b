#include "monitor_fixture.h"

namespace tarvo::testing {
namespace {

using P = SnapPosition;

struct EdgeCase {
    Point point;
    std::optional<SnapPosition> expected;
};

void expectEdges(const std::vector<Rect>& screens, const std::vector<EdgeCase>& cases) {
    for (const EdgeCase& c : cases) {
        EXPECT_EQ(SwipeMonitor::edgePosition(c.point, screens), c.expected) << c.point;
    }
}

const Rect mainScreen{0, 0, 1440, 900};

TEST(EdgePosition, ZonesOfASingleScreen) {
    expectEdges({mainScreen}, {
                                  {{2, 400}, P::left},
                                  {{0, 400}, P::left},
                                  {{-1, 400}, P::left},  // the screen grown by one point
                                  {{-1.5, 400}, std::nullopt},
                                  {{2.5, 400}, std::nullopt},
                                  {{1437, 400}, P::right},
                                  {{1436.5, 400}, std::nullopt},
                                  {{1440.5, 400}, P::right},
                                  {{1441, 400}, std::nullopt},
                                  {{700, 897}, P::bottom},
                                  {{700, 896.5}, std::nullopt},
                                  {{700, 0}, std::nullopt},  // there is no top edge
                                  {{1, 899}, P::left},       // left comes first in a corner
                                  {{1439, 899}, P::right},
                                  {{700, 400}, std::nullopt},
                              });
}

TEST(EdgePosition, EdgesWithAScreenBehindThemAreBlocked) {
    const Rect right{1440, -180, 1920, 1080};
    const Rect below{0, 900, 1440, 900};
    const Rect left{-1440, 0, 1440, 900};
    expectEdges({mainScreen, right}, {
                                         {{1438, 400}, std::nullopt},
                                         {{1438, 898}, P::bottom},  // right blocked, bottom free
                                         {{2, 400}, P::left},
                                         {{1442, 400}, std::nullopt},
                                     });
    expectEdges({mainScreen, below}, {
                                         {{700, 898}, std::nullopt},
                                         {{1, 898}, P::left},
                                     });
    expectEdges({mainScreen, left}, {
                                        {{1, 400}, std::nullopt},
                                        {{1, 898}, P::bottom},
                                    });
    expectEdges({}, {{{0, 0}, std::nullopt}, {{2, 400}, std::nullopt}});
    // A screen more than 5 points away leaves the edge an edge.
    expectEdges({mainScreen, right.offsetBy(6, 0), below.offsetBy(0, 6), left.offsetBy(-6, 0)},
                {
                    {{1438, 400}, P::right},
                    {{700, 898}, P::bottom},
                    {{1, 400}, P::left},
                });
}

class EdgeDrag : public MonitorTest {
  protected:
    // The press in w1's title bar; the desktop then moves w1 with the pointer.
    void press(Point at = {300, 110}) {
        grab = at;
        monitor.handleDrag(TapEventType::leftMouseDown, at);
        scheduler.runDue();
    }
    void dragTo(Point to) {
        const Rect f = desktop.frame("w1");
        desktop.moveByUser("w1", f.offsetBy(to.x - grab.x, to.y - grab.y));
        grab = to;
        monitor.handleDrag(TapEventType::leftMouseDragged, to);
    }
    void release() { monitor.handleDrag(TapEventType::leftMouseUp, grab); }
    Rect moved(Point to) const { return w1Frame.offsetBy(to.x - 300, to.y - 110); }

    Point grab;
};

TEST_F(EdgeDrag, ReachingAnEdgePreviewsItsHalfAndReleaseSnapsLater) {
    const std::vector<EdgeCase> cases{
        {{2, 400}, P::left},           {{2.5, 400}, std::nullopt}, {{1437, 400}, P::right},
        {{1436.5, 400}, std::nullopt}, {{700, 897}, P::bottom},    {{700, 896.5}, std::nullopt},
    };
    for (const EdgeCase& c : cases) {
        desktop.moveByUser("w1", w1Frame);
        preview.calls.clear();
        const auto animations = snapper.animationID();
        press();
        ASSERT_EQ(monitor.dragWindow(), w1);
        EXPECT_EQ(monitor.dragStartOrigin(), w1Frame.origin);
        dragTo(c.point);
        EXPECT_EQ(monitor.dragTarget(), c.expected) << c.point;
        release();
        EXPECT_FALSE(monitor.dragWindow().has_value());
        EXPECT_FALSE(monitor.dragTarget().has_value());
        if (!c.expected) {
            EXPECT_TRUE(preview.calls.empty()) << c.point;
            EXPECT_TRUE(scheduler.idle()) << c.point;
            continue;
        }
        const Rect half = c.expected->frame(area, 0.5);
        EXPECT_EQ(preview.calls, (std::vector<PreviewCall>{
                                     PreviewCall::begin(area, moved(c.point)),
                                     PreviewCall::show(half, std::nullopt),
                                     PreviewCall::end(),
                                 }))
            << c.point;
        EXPECT_EQ(monitor.dragArea(), area);
        EXPECT_EQ(scheduler.nextDue(), scheduler.now() + 0.05);
        scheduler.advance(0.049);
        EXPECT_EQ(snapper.animationID(), animations);
        scheduler.advance(1);
        EXPECT_EQ(desktop.frame("w1"), half);
    }
}

// The window manager's time to finish its move counts from the release:
// the time the preview takes to come down (it paints) is not added to it.
TEST_F(EdgeDrag, TheSnapWaitCountsFromTheReleaseNotFromThePreviewsEnd) {
    preview.onEnd = [&] { scheduler.advance(0.008); };
    press();
    dragTo({2, 400});
    ASSERT_EQ(monitor.dragTarget(), P::left);
    const double released = scheduler.now();
    release();
    EXPECT_DOUBLE_EQ(scheduler.nextDue().value_or(-1), released + 0.05);
    scheduler.advance(1);
    EXPECT_EQ(desktop.frame("w1"), P(P::left).frame(area, 0.5));
}

TEST_F(EdgeDrag, TheMouseDownTestRunsOneTurnLater) {
    monitor.handleDrag(TapEventType::leftMouseDown, titleBar);
    EXPECT_FALSE(monitor.dragWindow().has_value());
    scheduler.runDue();
    EXPECT_EQ(monitor.dragWindow(), w1);
    // A new press clears at once, and a newer press decides.
    monitor.handleDrag(TapEventType::leftMouseDown, titleBar);
    EXPECT_FALSE(monitor.dragWindow().has_value());
    monitor.handleDrag(TapEventType::leftMouseDown, content);
    scheduler.runDue();
    EXPECT_FALSE(monitor.dragWindow().has_value());
}

TEST_F(EdgeDrag, TheFirstEdgeStaysUntilThePointerLeavesEveryEdge) {
    press();
    dragTo({1, 400});
    dragTo({1, 898});  // into the bottom-left corner
    EXPECT_EQ(monitor.dragTarget(), P::left);
    EXPECT_EQ(preview.calls.size(), 2u);
    dragTo({300, 400});
    EXPECT_FALSE(monitor.dragTarget().has_value());
    EXPECT_EQ(preview.calls.back(), PreviewCall::end());
    dragTo({700, 898});
    EXPECT_EQ(monitor.dragTarget(), P::bottom);
    EXPECT_EQ(preview.calls.back(), PreviewCall::show(P(P::bottom).frame(area, 0.5), std::nullopt));
}

TEST_F(EdgeDrag, LeavingTheEdgeBeforeReleaseSnapsNothing) {
    press();
    dragTo({1, 400});
    dragTo({300, 400});
    release();
    scheduler.advance(1);
    EXPECT_EQ(snapper.animationID(), 0);
}

TEST_F(EdgeDrag, APressWhileAnEdgeIsPreviewedTakesTheBoxDown) {
    press();
    dragTo({700, 898});
    ASSERT_EQ(monitor.dragTarget(), P::bottom);
    press();  // the release was lost
    EXPECT_EQ(preview.calls.back(), PreviewCall::end());
    EXPECT_FALSE(monitor.dragTarget().has_value());
    scheduler.advance(1);
    EXPECT_EQ(snapper.animationID(), 0) << "and nothing snaps";
}

TEST_F(EdgeDrag, AWindowThatDidNotMoveIsNotPreviewed) {
    press();
    monitor.handleDrag(TapEventType::leftMouseDragged, {1, 400});  // the window stays put
    EXPECT_FALSE(monitor.dragTarget().has_value());
    EXPECT_TRUE(preview.calls.empty());
}

TEST_F(EdgeDrag, WhatNeverArmsTheDrag) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        Point at;
    };
    const std::vector<Case> cases{
        {"press below the title bar", [] {}, {300, 300}},
        {"excluded application",
         [this] { defaults.set("excludedApps", std::string("org.example.Editor")); }, titleBar},
        {"no window", [] {}, {1000, 50}},
    };
    for (const Case& c : cases) {
        c.setUp();
        press(c.at);
        EXPECT_FALSE(monitor.dragWindow().has_value()) << c.what;
        dragTo({1, 400});
        release();
        EXPECT_TRUE(preview.calls.empty()) << c.what;
        scheduler.advance(1);
        EXPECT_EQ(snapper.animationID(), 0) << c.what;
        desktop.moveByUser("w1", w1Frame);
    }
}

TEST_F(EdgeDrag, AnyWindowDraggedByItsTitleBarCounts) {
    // w2 belongs to an application in the background.
    monitor.handleDrag(TapEventType::leftMouseDown, {900, 560});
    scheduler.runDue();
    EXPECT_EQ(monitor.dragWindow(), w2);
}

TEST_F(EdgeDrag, EdgesNextToAnotherScreenOrWithoutScreens) {
    addRightDisplay();
    press();
    dragTo({1438, 400});
    EXPECT_FALSE(monitor.dragTarget().has_value());
    release();
    desktop.setDisplays({});
    desktop.moveByUser("w1", w1Frame);
    press();
    dragTo({1, 400});
    EXPECT_FALSE(monitor.dragTarget().has_value());
    EXPECT_TRUE(preview.calls.empty());
}

TEST(ScreensInAX, FlipsEveryScreenAgainstThePrimaryOne) {
    SimSession session;
    SimDesktop& desktop = session.desktop;
    SwipeMonitor& monitor = session.monitor();
    EXPECT_TRUE(monitor.screensInAX().empty());
    desktop.setDisplays({{{0, 0, 1440, 900}, {0, 0, 1440, 875}},
                         {{1440, 0, 1920, 1080}, {1440, 0, 1920, 1080}},
                         {{0, -900, 1440, 900}, {0, -900, 1440, 900}}});
    EXPECT_EQ(monitor.screensInAX(), (std::vector<Rect>{
                                         {0, 0, 1440, 900},
                                         {1440, -180, 1920, 1080},
                                         {0, 900, 1440, 900},
                                     }));
}

}  // namespace
}  // namespace tarvo::testing

namespace tarvo::testing {
namespace {

using P = SnapPosition;

TEST(EdgePosition, TheTopAndTheCornersOnlyWhenAskedFor) {
    const Rect right{1440, 0, 1440, 900};
    const Rect above{0, -900, 1440, 900};
    struct Case {
        std::vector<Rect> screens;
        Point point;
        std::optional<SnapPosition> off, on;
    };
    const Case cases[] = {
        {{mainScreen}, {700, 0}, std::nullopt, P::maximize},
        {{mainScreen}, {700, 2}, std::nullopt, P::maximize},
        {{mainScreen}, {700, 2.5}, std::nullopt, std::nullopt},
        // The corner zones: 40 points along either edge from the corner.
        {{mainScreen}, {1, 1}, P::left, P::topLeft},
        {{mainScreen}, {1, 40}, P::left, P::topLeft},
        {{mainScreen}, {1, 40.5}, P::left, P::left},
        {{mainScreen}, {40, 1}, std::nullopt, P::topLeft},
        {{mainScreen}, {41, 1}, std::nullopt, P::maximize},
        {{mainScreen}, {1439, 20}, P::right, P::topRight},
        {{mainScreen}, {1420, 0}, std::nullopt, P::topRight},
        {{mainScreen}, {1, 899}, P::left, P::bottomLeft},
        {{mainScreen}, {30, 898}, P::bottom, P::bottomLeft},
        {{mainScreen}, {1439, 870}, P::right, P::bottomRight},
        {{mainScreen}, {1415, 899}, P::bottom, P::bottomRight},
        {{mainScreen}, {1, 400}, P::left, P::left},
        {{mainScreen}, {700, 898}, P::bottom, P::bottom},
        {{mainScreen}, {700, 400}, std::nullopt, std::nullopt},
        // A screen above: its edge is a passage, and so are the corners on it.
        {{mainScreen, above}, {700, 0}, std::nullopt, std::nullopt},
        {{mainScreen, above}, {1, 10}, P::left, P::left},
        // A screen to the right: the top stays an edge, its right corner is not one.
        {{mainScreen, right}, {1439, 10}, std::nullopt, std::nullopt},
        {{mainScreen, right}, {1430, 1}, std::nullopt, P::maximize},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SwipeMonitor::edgePosition(c.point, c.screens), c.off) << c.point;
        EXPECT_EQ(SwipeMonitor::edgePosition(c.point, c.screens, true), c.on) << c.point;
    }
}

class TopAndCornerDrag : public MonitorTest {
  protected:
    void press(Point at = {300, 110}) {
        grab = at;
        monitor.handleDrag(TapEventType::leftMouseDown, at);
        scheduler.runDue();
    }
    void dragTo(Point to) {
        const Rect f = desktop.frame("w1");
        desktop.moveByUser("w1", f.offsetBy(to.x - grab.x, to.y - grab.y));
        grab = to;
        monitor.handleDrag(TapEventType::leftMouseDragged, to);
    }
    void release() { monitor.handleDrag(TapEventType::leftMouseUp, grab); }
    Point grab;
};

TEST_F(TopAndCornerDrag, OffTheTopDoesNothingAndACornerIsTheSide) {
    press();
    dragTo({700, 1});
    EXPECT_FALSE(monitor.dragTarget().has_value());
    dragTo({1, 10});
    EXPECT_EQ(monitor.dragTarget(), P::left);
    release();
    scheduler.advance(1);
    EXPECT_EQ(desktop.frame("w1"), P(P::left).frame(area, 0.5));
}

TEST_F(TopAndCornerDrag, OnTheTopMaximizesAndACornerSnapsItsQuarterWithThePreview) {
    defaults.set(SettingKey::dragToTopAndCorners, true);
    press();
    dragTo({700, 1});
    EXPECT_EQ(monitor.dragTarget(), P::maximize);
    EXPECT_EQ(preview.calls.back(),
              PreviewCall::show(P(P::maximize).frame(area, 0.5), std::nullopt));
    // Along the top into the corner: the target follows, with one preview.
    dragTo({20, 1});
    EXPECT_EQ(monitor.dragTarget(), P::topLeft);
    EXPECT_EQ(preview.calls.back(),
              PreviewCall::show(P(P::topLeft).frame(area, 0.5), std::nullopt));
    EXPECT_EQ(std::count_if(preview.calls.begin(), preview.calls.end(),
                            [](const PreviewCall& c) { return c == PreviewCall::end(); }),
              0);
    release();
    scheduler.advance(1);
    EXPECT_EQ(desktop.frame("w1"), P(P::topLeft).frame(area, 0.5));

    // Once more from the quarter's title bar, to the top.
    const Rect quarter = desktop.frame("w1");
    press({quarter.minX() + 300, quarter.minY() + 10});
    ASSERT_EQ(monitor.dragWindow(), w1);
    dragTo({700, 1});
    release();
    scheduler.advance(1);
    EXPECT_EQ(desktop.frame("w1"), P(P::maximize).frame(area, 0.5));
}

}  // namespace
}  // namespace tarvo::testing
