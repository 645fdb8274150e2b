#include <clocale>
#include <limits>
#include <string>

#include "monitor_fixture.h"

namespace tarvo::testing {
namespace {

using Swipe = MonitorTest;

const Rect leftHalf{0, 25, 720, 875};
const Rect rightHalf{720, 25, 720, 875};

TEST_F(Swipe, ASwipeOnTheTitleBarIsSwallowedFromStartToMomentum) {
    EXPECT_TRUE(began());
    EXPECT_TRUE(changed(10, 0));  // too short to mean anything
    EXPECT_TRUE(ended());
    for (std::int64_t phase : {1, 2, 3}) EXPECT_TRUE(monitor.handleScroll(momentum(phase)));
    EXPECT_EQ(desktop.frame("w1"), w1Frame);
    EXPECT_TRUE(log.messages().empty());

    // The next scroll starts in a document: it and its coasting pass.
    EXPECT_FALSE(began(content));
    EXPECT_FALSE(monitor.handleScroll(momentum(1)));
}

TEST_F(Swipe, AScrollInADocumentPassesEntirely) {
    EXPECT_FALSE(began(content));
    EXPECT_FALSE(changed(100, 0));
    EXPECT_FALSE(ended());
    EXPECT_FALSE(monitor.handleScroll(momentum(1)));
    EXPECT_FALSE(monitor.handleScroll(scroll(ScrollPhase::cancelled)));
    EXPECT_TRUE(preview.calls.empty());
    EXPECT_EQ(assist.dismissals, 0);
}

TEST_F(Swipe, MomentumIsJudgedBeforeThePhase) {
    TapEvent coasting = scroll(ScrollPhase::began);
    coasting.momentumPhase = 1;
    EXPECT_FALSE(monitor.handleScroll(coasting));
    EXPECT_FALSE(monitor.swipe().has_value());
    EXPECT_TRUE(preview.calls.empty());
}

TEST_F(Swipe, PhasesOutsideTheSwipeAreLeftAlone) {
    ASSERT_TRUE(began());
    ASSERT_TRUE(changed(20, 0));
    for (std::int64_t phase :
         {ScrollPhase::none, std::int64_t{3}, std::int64_t{5}, ScrollPhase::mayBegin}) {
        TapEvent e = scroll(phase, 100, 0);
        EXPECT_FALSE(monitor.handleScroll(e)) << phase;
    }
    EXPECT_EQ(monitor.dx(), 20);
    EXPECT_TRUE(monitor.swipe().has_value());
}

TEST_F(Swipe, ABeganElsewhereKeepsTheSwipeButStopsSwallowingMomentum) {
    ASSERT_TRUE(began());
    EXPECT_FALSE(began(content));
    EXPECT_EQ(monitor.swipe()->window, w1);
    EXPECT_FALSE(monitor.swallowMomentum());
    EXPECT_TRUE(changed(100, 0));  // still the first swipe
}

TEST_F(Swipe, PreviewFollowsTheFingers) {
    ASSERT_TRUE(began());
    changed(30, 0);
    changed(20, 0);
    changed(-20, 0);  // back below the distance
    ended();
    EXPECT_EQ(preview.calls, (std::vector<PreviewCall>{
                                 PreviewCall::begin(area, w1Frame),
                                 PreviewCall::show(std::nullopt, area),
                                 PreviewCall::show(rightHalf, area),
                                 PreviewCall::show(std::nullopt, area),
                                 PreviewCall::end(),
                             }));
    EXPECT_TRUE(log.messages().empty());
    EXPECT_EQ(snapper.animationID(), 0);
}

TEST_F(Swipe, ReleasePerformsExactlyOneSnapAndLogsTheTotals) {
    ASSERT_TRUE(began());
    changed(30.25, -4);
    changed(20.25, -6.25);
    EXPECT_TRUE(ended());
    EXPECT_EQ(log.messages(), std::vector<std::string>{"Swipe dx=50.500000 dy=-10.250000"});
    EXPECT_EQ(snapper.animationID(), 1);
    scheduler.advance(1);
    EXPECT_EQ(desktop.frame("w1"), rightHalf);
    EXPECT_EQ(snapper.memoryOf(w1), (SnapMemory{SnapPosition::right, 0, rightHalf}));
    EXPECT_FALSE(monitor.swipe().has_value());
    EXPECT_TRUE(monitor.swallowMomentum());
    EXPECT_EQ(preview.calls.back(), PreviewCall::end());
}

// The program runs in the user's locale; the log line must not follow it.
TEST_F(Swipe, TheLogLineKeepsItsFormatInALocaleWithADecimalComma) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8", "de_DE.utf8"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            comma = name;
            break;
        }
    }
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
    ASSERT_TRUE(began());
    changed(50.5, -10.25);
    ended();
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(log.messages(), std::vector<std::string>{"Swipe dx=50.500000 dy=-10.250000"})
        << "in " << comma;
}

TEST_F(Swipe, ACancelledSwipeEndsThePreviewAndMovesNothing) {
    ASSERT_TRUE(began());
    ASSERT_TRUE(changed(200, 0));
    EXPECT_TRUE(monitor.handleScroll(scroll(ScrollPhase::cancelled)));
    EXPECT_EQ(preview.calls.back(), PreviewCall::end());
    scheduler.advance(1);
    EXPECT_EQ(desktop.frame("w1"), w1Frame);
    EXPECT_EQ(snapper.animationID(), 0);
    EXPECT_TRUE(log.messages().empty());
    EXPECT_FALSE(monitor.swipe().has_value());
    EXPECT_TRUE(monitor.handleScroll(momentum(1)));
}

TEST_F(Swipe, EventsThatDoNotConvert) {
    ASSERT_TRUE(began());
    TapEvent step = scroll(ScrollPhase::changed, 100, 0);
    step.convertible = false;
    EXPECT_TRUE(monitor.handleScroll(step));  // swallowed, but not counted
    EXPECT_EQ(monitor.dx(), 0);
    EXPECT_EQ(preview.calls.size(), 1u);

    // Without natural scrolling -50 would be a swipe right; an ended event
    // that cannot tell is taken as natural scrolling: left.
    ASSERT_TRUE(changed(-50, 0, false));
    TapEvent last = scroll(ScrollPhase::ended, 0, 0, false);
    last.convertible = false;
    EXPECT_TRUE(monitor.handleScroll(last));
    scheduler.advance(1);
    EXPECT_EQ(desktop.frame("w1"), leftHalf);
}

TEST_F(Swipe, DeltasThatAreNotNumbersAreSwallowedButNotCounted) {
    ASSERT_TRUE(began());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& [x, y] :
         std::vector<std::pair<double, double>>{{nan, 0}, {0, inf}, {-inf, 1}}) {
        EXPECT_TRUE(changed(x, y));
    }
    EXPECT_EQ(monitor.dx(), 0);
    EXPECT_EQ(monitor.dy(), 0);
    ASSERT_TRUE(changed(10, 0));
    EXPECT_TRUE(ended());
    scheduler.advance(1);
    EXPECT_EQ(desktop.frame("w1"), w1Frame) << "ten points is still too short to snap";
}

TEST_F(Swipe, PointerLocationComesFromTheDesktopWithTheEventAsFallback) {
    TapEvent start = scroll(ScrollPhase::began);
    start.location = titleBar;
    desktop.setPointer(content);
    EXPECT_FALSE(monitor.handleScroll(start));  // the pointer is where it is now
    host.setPointerReadable(false);
    EXPECT_TRUE(monitor.handleScroll(start));
}

TEST_F(Swipe, ANewSwipeClosesSnapAssist) {
    EXPECT_FALSE(began(content));
    EXPECT_EQ(assist.dismissals, 0);
    EXPECT_TRUE(began());
    EXPECT_EQ(assist.dismissals, 1);
}

TEST_F(Swipe, WithoutASwipeTheOtherPhasesPass) {
    EXPECT_FALSE(changed(100, 0));
    EXPECT_FALSE(ended());
    EXPECT_FALSE(monitor.handleScroll(scroll(ScrollPhase::cancelled)));
    EXPECT_TRUE(preview.calls.empty());
}

// --- Swap partner ------------------------------------------------------------

class SwipeSwap : public MonitorTest {
  protected:
    SwipeSwap() {
        desktop.moveByUser("w1", leftHalf);
        desktop.moveByUser("w2", rightHalf);
        titleBar = {300, 40};
    }
};

TEST_F(SwipeSwap, ASwipeTowardTheFreeSideSwapsWithTheWindowFillingIt) {
    ASSERT_TRUE(began());
    EXPECT_FALSE(monitor.swapPartner().has_value());  // found in the background
    scheduler.runDue();
    EXPECT_EQ(monitor.swapPartner(), (SwapPartner{w2, rightHalf, SnapPosition::right}));

    changed(50, 0);
    EXPECT_EQ(monitor.swipeTarget(true), (SwipeTarget{rightHalf, area, SwapAction{w2}}));
    EXPECT_EQ(preview.calls.back(), PreviewCall::show(rightHalf, area));
    changed(0, 40);  // down-right is a corner, not the swap
    EXPECT_EQ(snapPosition(monitor.swipeTarget(true)), SnapPosition::bottomRight);
    changed(0, -40);
    ended();
    scheduler.advance(1);
    EXPECT_EQ(desktop.frame("w1"), rightHalf);
    EXPECT_EQ(desktop.frame("w2"), leftHalf);
}

TEST_F(SwipeSwap, WithSwapWindowsOffNoSearchRunsAndTheSwipeSnaps) {
    defaults.set("swapWindows", false);
    ASSERT_TRUE(began());
    EXPECT_TRUE(scheduler.idle());
    EXPECT_EQ(snapPosition(swipeBy(50, 0)), SnapPosition::right);
    EXPECT_FALSE(monitor.swapPartner().has_value());
}

TEST_F(SwipeSwap, AWindowWithoutAFreeSideStartsNoSearch) {
    desktop.moveByUser("w1", w1Frame);
    ASSERT_TRUE(began({300, 110}));
    EXPECT_TRUE(scheduler.idle());
}

TEST_F(SwipeSwap, APartnerFoundAfterTheSwipeEndedIsDropped) {
    ASSERT_TRUE(began());
    ASSERT_TRUE(ended());
    scheduler.runDue();
    EXPECT_FALSE(monitor.swapPartner().has_value());
}

TEST_F(SwipeSwap, APartnerFoundForAnotherSwipeIsDropped) {
    ASSERT_TRUE(began());
    ASSERT_TRUE(ended());
    // The next swipe is on another window that leaves no free side.
    desktop.addWindow({.id = "w3", .app = editor, .frame = {200, 60, 900, 300}});
    desktop.setFocusedWindow(editor, "w3");
    ASSERT_TRUE(began({500, 70}));
    scheduler.runDue();
    EXPECT_FALSE(monitor.swapPartner().has_value());
    changed(50, 0);
    EXPECT_EQ(snapPosition(monitor.swipeTarget(true)), SnapPosition::right);
}

TEST_F(SwipeSwap, APartnerFoundForAnEarlierSwipeOfTheSameWindowIsDropped) {
    ASSERT_TRUE(began());
    ASSERT_TRUE(ended());
    // Before the search reports, the user maximizes the window by hand and
    // swipes it again: that window has no free side now.
    desktop.moveByUser("w1", area);
    ASSERT_TRUE(began());
    scheduler.runDue();
    EXPECT_FALSE(monitor.swapPartner().has_value());
    changed(50, 0);
    EXPECT_EQ(snapPosition(monitor.swipeTarget(true)), SnapPosition::right);
}

TEST_F(SwipeSwap, ANewSwipeForgetsTheOldPartner) {
    ASSERT_TRUE(began());
    scheduler.runDue();
    ASSERT_TRUE(monitor.swapPartner().has_value());
    ASSERT_TRUE(ended());
    desktop.moveByUser("w2", {800, 550, 500, 300});  // the right half is free now
    ASSERT_TRUE(began());
    scheduler.runDue();
    EXPECT_FALSE(monitor.swapPartner().has_value());
}

}  // namespace
}  // namespace tarvo::testing
