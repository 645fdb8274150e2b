#include "backends/x11/input/scroll_phaser.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backends/sim/virtual_scheduler.h"
#include "x11/input/touchpad_stream.h"

namespace tarvo::x11 {
namespace {

constexpr double E = ScrollPhaser::defaultEndGap;
constexpr double B = ScrollPhaser::defaultBeginGap;

ScrollSample touchpad(double verticalUnits, bool natural = false) {
    ScrollSample s;
    s.vertical = verticalUnits;
    s.verticalIncrement = 15;
    s.touchpad = true;
    s.naturalScrolling = natural;
    return s;
}

class ScrollPhaserTest : public ::testing::Test {
  protected:
    // Feeds `sample` at virtual time `t`, running whatever fell due before.
    void feedAt(double t, const ScrollSample& sample) {
        scheduler.advance(t - scheduler.now());
        phaser->feed(sample);
    }
    void runUntil(double t) { scheduler.advance(t - scheduler.now()); }

    std::vector<std::int64_t> phases() const {
        std::vector<std::int64_t> out;
        for (const TapEvent& e : events) out.push_back(e.scrollPhase);
        return out;
    }

    VirtualScheduler scheduler;
    std::vector<TapEvent> events;
    std::unique_ptr<ScrollPhaser> phaser = std::make_unique<ScrollPhaser>(
        scheduler, [this](const TapEvent& e) { events.push_back(e); });
};

using P = std::vector<std::int64_t>;
constexpr auto none = ScrollPhase::none, began = ScrollPhase::began, changed = ScrollPhase::changed,
               ended = ScrollPhase::ended;

TEST_F(ScrollPhaserTest, AStrokeBeginsChangesAndEndsOneEndGapAfterItsLastDelta) {
    ScrollSample first = touchpad(4);
    first.location = {10, 20};
    feedAt(0, first);
    feedAt(0.01, touchpad(6));
    ScrollSample last = touchpad(5);
    last.location = {11, 22};
    feedAt(0.02, last);
    EXPECT_EQ(phases(), (P{began, changed, changed, changed}));
    EXPECT_TRUE(phaser->inStroke());

    runUntil(0.02 + E - 0.001);
    EXPECT_EQ(events.size(), 4u) << "ended before the end gap";
    runUntil(0.02 + E + 0.001);
    ASSERT_EQ(phases(), (P{began, changed, changed, changed, ended}));
    EXPECT_FALSE(phaser->inStroke());

    // The began event carries no delta; the first movement is in the
    // changed event that follows it, and the end is at the last location.
    EXPECT_EQ(events[0].scrollingDeltaY, 0);
    EXPECT_EQ(events[0].location, (Point{10, 20}));
    EXPECT_EQ(events[1].scrollingDeltaY, -4);
    EXPECT_EQ(events[4].scrollingDeltaY, 0);
    EXPECT_EQ(events[4].location, (Point{11, 22}));
    for (const TapEvent& e : events) {
        EXPECT_EQ(e.type, TapEventType::scrollWheel);
        EXPECT_EQ(e.momentumPhase, 0);
        EXPECT_TRUE(e.convertible);
    }
    EXPECT_TRUE(scheduler.idle()) << "a timer outlived the stroke";
}

// A silence in the middle of a movement: shorter than the end gap it goes
// unnoticed; longer, it ends the stroke, and what follows is a tail (no
// phase) until the silence reaches the begin gap, after which a new stroke
// begins.
TEST_F(ScrollPhaserTest, ASilenceEndsTheStrokeAndOnlyALongerOneBeginsANewOne) {
    struct Case {
        const char* what;
        double silence;
        P after;  // phases from the delta after the silence on
    };
    const std::vector<Case> cases{
        {"a pause shorter than the end gap", E - 0.005, P{changed, ended}},
        {"a pause between the gaps", E + 0.005, P{ended, none}},
        {"a pause just short of the begin gap", B - 0.005, P{ended, none}},
        {"a pause longer than the begin gap", B + 0.005, P{ended, began, changed, ended}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualScheduler s;
        std::vector<std::int64_t> got;
        ScrollPhaser p(s, [&got](const TapEvent& e) { got.push_back(e.scrollPhase); });
        p.feed(touchpad(5));
        s.advance(0.01);
        p.feed(touchpad(5));
        got.clear();
        s.advance(c.silence);
        p.feed(touchpad(5));
        s.advance(1);
        EXPECT_EQ(got, c.after);
    }
}

TEST_F(ScrollPhaserTest, ATailKeepsTheNextStrokeWaitingForAFullBeginGap) {
    feedAt(0, touchpad(5));
    feedAt(E + 0.01, touchpad(5));             // ended at E, then a tail
    feedAt(E + 0.01 + B - 0.01, touchpad(5));  // still a tail: counted from the tail
    feedAt(E + 0.01 + B - 0.01 + B + 0.01, touchpad(5));
    EXPECT_EQ(phases(), (P{began, changed, ended, none, none, began, changed}));
}

TEST_F(ScrollPhaserTest, WheelAndEmulatedStepsPassOnWithoutPhaseAndLeaveAStrokeAlone) {
    struct Case {
        const char* what;
        ScrollSample sample;
    };
    ScrollSample wheel;
    wheel.vertical = 1;
    wheel.verticalIncrement = 1;
    ScrollSample emulated = touchpad(15);
    emulated.emulated = true;
    for (const Case& c : {Case{"a wheel mouse", wheel}, Case{"an emulated step", emulated}}) {
        SCOPED_TRACE(c.what);
        VirtualScheduler s;
        std::vector<TapEvent> got;
        ScrollPhaser p(s, [&got](const TapEvent& e) { got.push_back(e); });
        p.feed(c.sample);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].scrollPhase, ScrollPhase::none);
        EXPECT_EQ(got[0].scrollingDeltaY, -15);
        EXPECT_TRUE(s.idle()) << "a phaseless step armed a timer";

        // In the middle of a touchpad stroke: passed on, and the stroke
        // still ends one end gap after its own last delta.
        got.clear();
        p.feed(touchpad(3));
        s.advance(E / 2);
        p.feed(c.sample);
        s.advance(E / 2 + 0.001);
        std::vector<std::int64_t> seen;
        for (const TapEvent& e : got) seen.push_back(e.scrollPhase);
        EXPECT_EQ(seen, (P{began, changed, none, ended}));
    }
}

TEST_F(ScrollPhaserTest, DeltasBecomePointsWithTheSignsOfTheGestureLogic) {
    struct Case {
        const char* what;
        double horizontal, horizontalIncrement, vertical, verticalIncrement;
        bool natural;
        double dx, dy;
    };
    const std::vector<Case> cases{
        {"one click down", 0, 0, 15, 15, false, 0, -15},
        {"half a click up, natural scrolling", 0, 0, -7.5, 15, true, 0, 7.5},
        {"to the right", 30, 15, 0, 0, false, -30, 0},
        {"both axes at once", -3, 15, 6, 15, false, 3, -6},
        {"a driver with a negative increment (synaptics, reversed)", 0, 0, 50, -100, true, 0, 7.5},
        {"an evdev wheel: increment 1", 0, 0, 2, 1, false, 0, -30},
        {"an axis without increment is ignored", 5, 0, 15, 15, false, 0, -15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualScheduler s;
        std::vector<TapEvent> got;
        ScrollPhaser p(s, [&got](const TapEvent& e) { got.push_back(e); });
        ScrollSample sample;
        sample.horizontal = c.horizontal;
        sample.horizontalIncrement = c.horizontalIncrement;
        sample.vertical = c.vertical;
        sample.verticalIncrement = c.verticalIncrement;
        sample.naturalScrolling = c.natural;
        sample.touchpad = true;
        p.feed(sample);
        s.advance(1);
        ASSERT_EQ(got.size(), 3u);  // began, changed, ended
        EXPECT_DOUBLE_EQ(got[1].scrollingDeltaX, c.dx);
        EXPECT_DOUBLE_EQ(got[1].scrollingDeltaY, c.dy);
        for (const TapEvent& e : got) EXPECT_EQ(e.directionInvertedFromDevice, c.natural);
    }
}

TEST_F(ScrollPhaserTest, AStepWithoutMovementIsIgnored) {
    ScrollSample still = touchpad(0);
    still.horizontal = 0;
    still.horizontalIncrement = 15;
    feedAt(0, still);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(phaser->inStroke());
    EXPECT_TRUE(scheduler.idle());
}

TEST_F(ScrollPhaserTest, CancelEndsAStrokeAtOnceAndTheNextDeltaBeginsAnew) {
    feedAt(0, touchpad(5, true));
    phaser->cancel();
    ASSERT_EQ(phases(), (P{began, changed, ScrollPhase::cancelled}));
    EXPECT_TRUE(events.back().directionInvertedFromDevice);
    runUntil(1);
    EXPECT_EQ(events.size(), 3u) << "the stale end timer fired";

    events.clear();
    phaser->cancel();  // between strokes: nothing
    EXPECT_TRUE(events.empty());

    events.clear();
    feedAt(0, touchpad(5));
    phaser->cancel();
    feedAt(scheduler.now() + 0.01, touchpad(5));
    EXPECT_EQ(phases(), (P{began, changed, ScrollPhase::cancelled, began, changed}));
}

TEST_F(ScrollPhaserTest, APhaserDestroyedMidStrokeLeavesAHarmlessTimer) {
    feedAt(0, touchpad(5));
    phaser.reset();
    EXPECT_FALSE(scheduler.idle());
    EXPECT_EQ(scheduler.advance(1), 1u);
    EXPECT_EQ(events.size(), 2u);
}

// The chosen gaps against simulated touchpad streams (see touchpad_stream.h):
// a straight stroke is never split, a stroke that turns back almost never,
// and two swipes in quick succession are nearly always two.
TEST(ScrollPhaserGaps, SimulatedStrokesAreSeenAsTheMovementsTheyAre) {
    constexpr int n = 500;
    int straightSplit = 0, turnSplit = 0, repeatsMissed = 0;
    for (int seed = 1; seed <= n; ++seed) {
        if (!simulated::seenAsOne(simulated::play(simulated::straightStroke(seed).deltas(),
                                                  ScrollPhaser::defaultGaps))) {
            ++straightSplit;
        }
        if (!simulated::seenAsOne(simulated::play(simulated::turningStroke(seed).deltas(),
                                                  ScrollPhaser::defaultGaps))) {
            ++turnSplit;
        }
        const auto twice =
            simulated::play(simulated::repeatedSwipes(seed).deltas(), ScrollPhaser::defaultGaps);
        if (twice.began != 2 || twice.ended != 2) ++repeatsMissed;
    }
    EXPECT_EQ(straightSplit, 0);
    EXPECT_LE(turnSplit, n / 200);     // 0.5%
    EXPECT_LE(repeatsMissed, n / 20);  // 5%
}

// The streams do have silences that matter: a gap of a couple of frame
// periods would end straight strokes in the middle.
TEST(ScrollPhaserGaps, TooShortAnEndGapSplitsSimulatedStrokes) {
    int split = 0;
    for (int seed = 1; seed <= 200; ++seed) {
        if (!simulated::seenAsOne(simulated::play(simulated::straightStroke(seed).deltas(),
                                                  ScrollPhaser::Gaps{0.03, 0.03}))) {
            ++split;
        }
    }
    EXPECT_GT(split, 5);
}

}  // namespace
}  // namespace tarvo::x11
