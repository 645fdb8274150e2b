// The bus's window commands on the simulated desktop: what each does to the
// active window, when `settled` comes, and what each says when it cannot act.
#include "app/resident/window_commands.h"

#include "windows/snapper_fixture.h"

namespace tarvo::testing {
namespace {

class WindowCommands : public SnapperTest {
  protected:
    void twoDisplays() {
        desktop.setDisplays({{{0, 0, 1440, 900}, {0, 0, 1440, 875}},
                             {{1440, 0, 1920, 1080}, {1440, 0, 1920, 1080}}});
    }
    const Rect rightArea{1440, -180, 1920, 1080};
    int settled = 0;
    int accepted = 0;
    Settled count() {
        return [this] { ++settled; };
    }
    Accepted take() {
        return [this] { ++accepted; };
    }
};

TEST_F(WindowCommands, SnapCyclesTheActiveWindowAndSettlesOnce) {
    EXPECT_EQ(snapActiveWindow(snapper, SnapPosition::left, count(), take()), std::nullopt);
    EXPECT_EQ(accepted, 1) << "the command was taken";
    EXPECT_EQ(settled, 0);
    scheduler.advance(1);
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(desktop.frame("w1"), (Rect{0, 25, 720, 875}));
    EXPECT_EQ(snapActiveWindow(snapper, SnapPosition::left, count()), std::nullopt);
    scheduler.advance(1);
    EXPECT_EQ(desktop.frame("w1"), (Rect{0, 25, 960, 875}));
    EXPECT_EQ(settled, 2);
}

// The bus answers a command as soon as its move has started, so the next one
// can come while the move runs: it acts on where the move puts the window.
TEST_F(WindowCommands, ASecondSnapDuringTheMoveCyclesTheSize) {
    EXPECT_EQ(snapActiveWindow(snapper, SnapPosition::left, count()), std::nullopt);
    scheduler.advance(WindowSnapper::moveDuration / 4);
    ASSERT_NE(desktop.frame("w1"), (Rect{0, 25, 720, 875})) << "still on its way";
    EXPECT_EQ(snapActiveWindow(snapper, SnapPosition::left, count()), std::nullopt);
    EXPECT_EQ(settled, 1) << "the first move ended at its target";
    scheduler.advance(1);
    EXPECT_EQ(settled, 2);
    EXPECT_EQ(desktop.frame("w1"), (Rect{0, 25, 960, 875}));
}

TEST_F(WindowCommands, ASwapDuringTheMoveFindsTheHalfFilled) {
    snapSettled(w2, SnapPosition::right);
    EXPECT_EQ(snapActiveWindow(snapper, SnapPosition::left, count()), std::nullopt);
    scheduler.advance(WindowSnapper::moveDuration / 4);
    EXPECT_EQ(swapActiveWindow(snapper, count()), std::nullopt);
    EXPECT_EQ(settled, 1);
    scheduler.advance(1);
    EXPECT_EQ(settled, 2);
    EXPECT_EQ(desktop.frame("w1"), (Rect{720, 25, 720, 875}));
    EXPECT_EQ(desktop.frame("w2"), (Rect{0, 25, 720, 875}));
}

TEST_F(WindowCommands, SwapExchangesTheActiveWindowWithItsNeighbour) {
    snapSettled(w1, SnapPosition::left);
    snapSettled(w2, SnapPosition::right);
    EXPECT_EQ(swapActiveWindow(snapper, count()), std::nullopt);
    scheduler.advance(1);
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(desktop.frame("w1"), (Rect{720, 25, 720, 875}));
    EXPECT_EQ(desktop.frame("w2"), (Rect{0, 25, 720, 875}));
}

TEST_F(WindowCommands, ThrowGoesToTheNextMonitorAndRoundFromTheLast) {
    twoDisplays();
    const Rect start = desktop.frame("w1");
    EXPECT_EQ(throwActiveWindow(snapper, count()), std::nullopt);
    scheduler.advance(1);
    const Rect thrown = *WindowSnapper::map(start, area, rightArea);
    EXPECT_EQ(desktop.frame("w1"), thrown);
    EXPECT_EQ(snapper.memoryOf(w1), std::nullopt) << "a thrown window remembers no size step";
    EXPECT_EQ(throwActiveWindow(snapper, count()), std::nullopt);
    scheduler.advance(1);
    EXPECT_EQ(desktop.frame("w1"), *WindowSnapper::map(thrown, rightArea, area));
    EXPECT_EQ(settled, 2);
}

TEST_F(WindowCommands, EachSaysWhyWhenItCannotActAndNeverSettles) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<std::optional<std::string>()> command;
        std::string reason;
    };
    const auto unreadable = [this] {
        desktop.editWindow("w1", [](SimWindow& w) { w.readable = false; });
    };
    const std::vector<Case> cases{
        {"snap, no readable active window", unreadable,
         [&] { return snapActiveWindow(snapper, SnapPosition::left, count(), take()); },
         "no active window to snap"},
        {"swap, no readable active window", unreadable,
         [&] { return swapActiveWindow(snapper, count(), take()); }, "no active window to swap"},
        {"throw, no readable active window", unreadable,
         [&] { return throwActiveWindow(snapper, count(), take()); }, "no active window to move"},
        {"swap, the window shares its screen with nobody", [] {},
         [&] { return swapActiveWindow(snapper, count(), take()); },
         "the active window does not fill one side of its monitor, so no window sits beside it "
         "to swap with"},
        {"swap, nothing fills the free side", [&] { snapSettled(w1, SnapPosition::left); },
         [&] { return swapActiveWindow(snapper, count(), take()); },
         "no window fills the free right side next to the active window"},
        {"throw, one monitor", [] {}, [&] { return throwActiveWindow(snapper, count(), take()); },
         "there is no other monitor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.editWindow("w1", [](SimWindow& w) { w.readable = true; });
        desktop.moveByUser("w1", {100, 100, 600, 400});
        c.setUp();
        settled = 0;
        accepted = 0;
        EXPECT_EQ(c.command(), c.reason);
        scheduler.advance(1);
        EXPECT_EQ(settled, 0);
        EXPECT_EQ(accepted, 0);
    }
}

}  // namespace
}  // namespace tarvo::testing
