#include "monitor_fixture.h"

namespace tarvo::testing {
namespace {

using SwipeTargets = MonitorTest;
using P = SnapPosition;

struct DirectionCase {
    double dx;
    double dy;
    bool inverted;
    std::optional<SnapPosition> expected;
};

void PrintTo(const DirectionCase& c, std::ostream* os) {
    *os << "dx=" << c.dx << " dy=" << c.dy << " inverted=" << c.inverted;
}

TEST_F(SwipeTargets, DirectionsAndDistances) {
    const std::vector<DirectionCase> cases{
        // The worked directions, natural scrolling on.
        {30, 0, true, std::nullopt},
        {50, 10, true, P::right},
        {-50, 30, true, P::bottomLeft},
        {-50, -30, true, P::topLeft},
        {0, -60, true, P::maximize},
        {0, 60, true, P::bottom},
        {50, 25, true, P::right},
        // Without natural scrolling the deltas point against the fingers.
        {-50, -10, false, P::right},
        {50, -30, false, P::bottomLeft},
        {-50, 30, false, P::topRight},
        {0, 60, false, P::maximize},
        {0, -60, false, P::bottom},
        // Exactly the swipe distance means nothing; beyond it counts.
        {40, 0, true, std::nullopt},
        {41, 0, true, P::right},
        {0, -40, true, std::nullopt},
        {0, -41, true, P::maximize},
        {40, 40, true, std::nullopt},
        // The minor axis exactly half the major one is straight; above, a corner.
        {60, 30, true, P::right},
        {60, 30.001, true, P::bottomRight},
        {-30, 60, true, P::bottom},
        {-30.001, 60, true, P::bottomLeft},
        {60, -60, true, P::topRight},
    };
    for (const DirectionCase& c : cases) {
        const auto target = swipeBy(c.dx, c.dy, c.inverted);
        EXPECT_EQ(snapPosition(target), c.expected) << ::testing::PrintToString(c);
        if (target) {
            EXPECT_EQ(target->frame, snapPosition(target)->frame(area, 0.5));
            EXPECT_EQ(target->area, area);
        }
    }
}

TEST_F(SwipeTargets, DistanceSettingIsReadAtEachStep) {
    ASSERT_TRUE(began());
    ASSERT_TRUE(changed(50, 0));
    EXPECT_EQ(snapPosition(monitor.swipeTarget(true)), P::right);
    defaults.set("swipeDistance", 50.0);
    EXPECT_EQ(monitor.swipeTarget(true), std::nullopt);
}

TEST_F(SwipeTargets, ThrowThresholds) {
    addRightDisplay();
    desktop.moveByUser("w1", {0, 25, 720, 875});
    titleBar = {300, 40};
    struct Case {
        double dx;
        double dy;
        bool throws;
        std::optional<SnapPosition> snap;
    };
    const std::vector<Case> cases{
        {700, 300, true, std::nullopt},    {700, -349.9, true, std::nullopt},
        {700, 350, false, P::right},  // not clearly horizontal, not yet diagonal
        {700, 360, false, P::bottomRight}, {600, 0, false, P::right},  // exactly the throw distance
        {600.5, 0, true, std::nullopt},    {-700, 300, false, P::left},  // no display on the left
    };
    for (const Case& c : cases) {
        const auto target = swipeBy(c.dx, c.dy);
        ASSERT_TRUE(target.has_value()) << c.dx << " " << c.dy;
        EXPECT_EQ(std::holds_alternative<ThrowToDisplayAction>(target->action), c.throws)
            << c.dx << " " << c.dy;
        EXPECT_EQ(snapPosition(target), c.snap) << c.dx << " " << c.dy;
    }
}

TEST_F(SwipeTargets, ThrowingIsOffWithTheSetting) {
    addRightDisplay();
    defaults.set("throwToDisplay", false);
    EXPECT_EQ(snapPosition(swipeBy(2000, 0)), P::right);
}

TEST_F(SwipeTargets, AThrownWindowKeepsItsPlaceRelativeToTheScreen) {
    addRightDisplay();
    desktop.moveByUser("w1", {0, 25, 720, 875});
    titleBar = {300, 40};
    // Snapped before: the throw clears the remembered size step.
    snapper.snap(w1, P::left, area);
    scheduler.advance(1);
    ASSERT_TRUE(snapper.memoryOf(w1).has_value());
    const auto animations = snapper.animationID();

    const Rect landed{1440, -180, 960, 1080};
    EXPECT_EQ(swipeBy(700, 0), (SwipeTarget{landed, rightArea, ThrowToDisplayAction{}}));
    EXPECT_EQ(preview.calls.back(), PreviewCall::show(landed, rightArea));
    ASSERT_TRUE(ended());
    scheduler.advance(1);
    EXPECT_EQ(desktop.frame("w1"), landed);
    EXPECT_EQ(snapper.memoryOf(w1), std::nullopt);
    EXPECT_EQ(snapper.animationID(), animations + 1);
    EXPECT_EQ(log.messages(), std::vector<std::string>{"Swipe dx=700.000000 dy=0.000000"});
}

TEST_F(SwipeTargets, AThrownWindowThatCannotBeReadStaysWhereItIs) {
    addRightDisplay();
    ASSERT_TRUE(swipeBy(700, 0).has_value());
    desktop.editWindow("w1", [](SimWindow& w) { w.readable = false; });
    ASSERT_TRUE(ended());
    scheduler.advance(1);
    EXPECT_EQ(snapper.animationID(), 0);
    EXPECT_TRUE(desktop.writes("w1").empty());
}

TEST_F(SwipeTargets, RepeatedSwipesPreviewTheNextSizeStep) {
    const Rect twoThirds{480, 25, 960, 875};
    const Rect oneThird{960, 25, 480, 875};
    const Rect half{720, 25, 720, 875};
    Point start = titleBar;
    for (const Rect& expected : {half, twoThirds, oneThird, half}) {
        EXPECT_EQ(swipeAt(start, 50, 0)->frame, expected);
        EXPECT_EQ(preview.calls.back(), PreviewCall::show(expected, area));
        ASSERT_TRUE(ended());
        scheduler.advance(1);
        EXPECT_EQ(desktop.frame("w1"), expected);
        start = {expected.minX() + 10, expected.minY() + 10};  // the title bar moved along
    }
    // Moved by hand beyond the tolerance: a half again.
    desktop.moveByUser("w1", half.offsetBy(-12, 0));
    EXPECT_EQ(swipeAt({720, 40}, 50, 0)->frame, half);
}

TEST_F(SwipeTargets, CornersAndMaximizeNeverCycle) {
    for (SnapPosition p : {P::topRight, P::maximize}) {
        for (int i = 0; i < 3; ++i) {
            const Rect now = desktop.frame("w1");
            const Point start{now.minX() + 10, now.minY() + 10};
            const auto target = p == P::topRight ? swipeAt(start, 50, -50) : swipeAt(start, 0, -50);
            EXPECT_EQ(target->frame, p.frame(area, 0.5)) << p.name() << " " << i;
            ASSERT_TRUE(ended());
            scheduler.advance(1);
        }
    }
}

}  // namespace
}  // namespace tarvo::testing
