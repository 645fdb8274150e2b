#include "snapper_fixture.h"

namespace tarvo::testing {
namespace {

using Animation = SnapperTest;

TEST(Easing, HalfwayInTimeIsSevenEighthsOfTheWay) {
    EXPECT_EQ(WindowSnapper::eased(0.5), 0.875);
    EXPECT_EQ(WindowSnapper::eased(0), 0);
}

TEST_F(Animation, TicksWritePositionThenSizeAndFinishWithTheExactFrame) {
    desktop.moveByUser("w1", {0, 100, 400, 300});
    desktop.clearWrites();
    int completions = 0;
    snapper.animate({{w1, {0, 100, 400, 300}, {800, 100, 400, 300}}}, 0.2, [&] { ++completions; });
    scheduler.advance(0.1 + 1e-9);  // six ticks: t = 0.5
    EXPECT_NEAR(desktop.frame("w1").origin.x, 700, 1e-6);
    EXPECT_EQ(completions, 0);
    scheduler.advance(0.2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(snapper.isAnimating());
    EXPECT_TRUE(scheduler.idle()) << "the timer is gone once the window has arrived";

    const auto writes = desktop.writes("w1");
    ASSERT_GE(writes.size(), 6u + 3u);
    for (std::size_t i = 0; i + 3 < writes.size(); i += 2) {
        EXPECT_EQ(writes[i].kind, SimWrite::Kind::position) << i;
        EXPECT_EQ(writes[i + 1].kind, SimWrite::Kind::size) << i;
    }
    const std::size_t n = writes.size();
    EXPECT_EQ(writes[n - 3].kind, SimWrite::Kind::size);
    EXPECT_EQ(writes[n - 2].kind, SimWrite::Kind::position);
    EXPECT_EQ(writes[n - 2].position, (Point{800, 100}));
    EXPECT_EQ(writes[n - 1].kind, SimWrite::Kind::size);
}

TEST_F(Animation, ReducedMotionFinishesBeforeReturning) {
    desktop.setReduceMotion(true);
    int completions = 0;
    snapper.animate({{w1, desktop.frame("w1"), {0, 25, 720, 875}}}, 0.2, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(desktop.frame("w1"), (Rect{0, 25, 720, 875}));
    EXPECT_FALSE(snapper.isAnimating());
    EXPECT_EQ(desktop.writes("w1").size(), 3u) << "only the final frame is written";
    snapper.animate({}, 0.2, [&] { ++completions; });
    EXPECT_EQ(completions, 2) << "an empty animation completes at once too";
}

TEST_F(Animation, EmptyAnimationCompletesAfterTheDuration) {
    int completions = 0;
    snapper.animate({}, 0.2, [&] { ++completions; });
    scheduler.advance(0.15);
    EXPECT_EQ(completions, 0);
    scheduler.advance(0.1);
    EXPECT_EQ(completions, 1);
}

TEST_F(Animation, NewAnimationFinishesTheRunningOneFirstAndEachFinishRunsOnce) {
    std::vector<std::string> log;
    snapper.animate({{w1, desktop.frame("w1"), {0, 25, 720, 875}}}, 0.2,
                    [&] { log.push_back("first " + std::to_string(desktop.frame("w1").width())); });
    scheduler.advance(0.05);
    snapper.animate({{w2, desktop.frame("w2"), {720, 25, 720, 875}}}, 0.2,
                    [&] { log.push_back("second"); });
    EXPECT_EQ(log, std::vector<std::string>{"first 720.000000"});
    scheduler.advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first 720.000000", "second"}));
    EXPECT_EQ(snapper.animationID(), 2);
}

TEST_F(Animation, SwapMovesBothWindowsInOneTimerAndForgetsTheirMemory) {
    snapSettled(w1, SnapPosition::left);
    snapSettled(w2, SnapPosition::right);
    desktop.clearWrites();
    snapper.swap(w1, w2);
    EXPECT_EQ(snapper.memoryOf(w1), std::nullopt);
    EXPECT_EQ(snapper.memoryOf(w2), std::nullopt);
    scheduler.advance(WindowSnapper::tickInterval);
    EXPECT_EQ(desktop.writes().size(), 4u) << "one tick moves both windows";
    scheduler.advance(1);
    EXPECT_EQ(desktop.frame("w1"), (Rect{720, 25, 720, 875}));
    EXPECT_EQ(desktop.frame("w2"), (Rect{0, 25, 720, 875}));
    EXPECT_EQ(snapSettled(w1, SnapPosition::right), (Rect{720, 25, 720, 875}))
        << "cycling starts again at one half";
    EXPECT_EQ(offers.offers.size(), 3u) << "two snaps and the last one offered; the swap did not";
}

TEST_F(Animation, RefusingWindowStillCompletesAndKeepsItsFrame) {
    desktop.editWindow("w1", [](SimWindow& w) { w.writable = false; });
    const Rect before = desktop.frame("w1");
    bool done = false;
    snapper.animate({{w1, before, {0, 25, 720, 875}}}, 0.2, [&] { done = true; });
    scheduler.advance(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(desktop.frame("w1"), before);
}

}  // namespace
}  // namespace tarvo::testing
