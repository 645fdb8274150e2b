// Reads after writes on a desktop whose window manager is slow, as openbox
// is on a busy machine. Runs as x11_slow_window_manager on a desktop without
// a window manager of its own (TARVO_XVFB_WM=none), where the test stands in
// for one that applies every request it is sent, in order, a while later.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "stand_in_window_manager.h"

namespace tarvo::x11::testing {
namespace {

TEST(SlowWindowManager, AReadAfterAWriteWaitsForTheWindowManagersAnswerHoweverLate) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (tests/x11/xvfb-session)";
    if (!withoutWindowManager()) GTEST_SKIP() << "the test stands in for the window manager";
    // Later than any fixed wait a read could afford on every write.
    const std::chrono::milliseconds lag(1500);
    StandInDesktop d(Manners{lag, lag, false, false});
    d.open("slow");
    ASSERT_FALSE(HasFailure());

    // The settle step of a snap: size, position, size, then a read.
    d.desktop->setSize(d.window, {500, 350});
    d.desktop->setPosition(d.window, {300, 200});
    d.desktop->setSize(d.window, {500, 350});
    EXPECT_EQ(d.desktop->position(d.window), (Point{300, 200}));
    EXPECT_EQ(d.desktop->size(d.window), (Size{500, 350}));
}

// A read after a write of a window that the window manager has placed
// where it was asked, as its notice to the client shows: nothing more to
// wait for. The probe's answer, far later, is not what the read waits for.
// And a notice of the window still at its old place does not end the wait.
TEST(SlowWindowManager, TheWindowManagersNoticeOfTheNewPlaceEndsTheWaitAndNoOtherDoes) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (tests/x11/xvfb-session)";
    if (!withoutWindowManager()) GTEST_SKIP() << "the test stands in for the window manager";
    using std::chrono::milliseconds;
    for (const bool oldPlaceFirst : {false, true}) {
        SCOPED_TRACE(oldPlaceFirst ? "the old place told first" : "only the new place told");
        StandInDesktop d(Manners{milliseconds(300), milliseconds(4000), true, oldPlaceFirst});
        d.open("told");
        ASSERT_FALSE(HasFailure());

        {
            const Accessibility::Operation snap(*d.desktop);
            d.desktop->setPosition(d.window, {300, 200});
            d.desktop->setSize(d.window, {500, 350});
        }
        EXPECT_EQ(d.desktop->position(d.window), (Point{300, 200}));
        EXPECT_EQ(d.desktop->size(d.window), (Size{500, 350}));
        EXPECT_FALSE(d.wm.answeredProbe());
    }
}

}  // namespace
}  // namespace tarvo::x11::testing
