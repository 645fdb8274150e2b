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

// Snap Assist's picker takes the keyboard when it shows, and the window
// manager makes it the active window. A command that comes then acts on the
// window the picker was offered for and closes the picker, so sizes keep
// cycling with Snap Assist on.
TEST_F(WindowCommands, WhileThePickerHasTheKeyboardCommandsActOnTheWindowItWasOfferedFor) {
    snapper.setSnapAssist(&session.assist());
    desktop.addApp({own, "org.tarvo.Tarvo", "Tarvo"});
    // As openbox does: the picker becomes the active window, and when it
    // goes, for a moment no window is.
    session.pickerSurface.setListener([this](const PickerCall& call) {
        if (call.kind == PickerCall::Kind::makeKeyAndOrderFront) desktop.setFrontmost(own);
        if (call.kind == PickerCall::Kind::orderOut) desktop.setFrontmost(std::nullopt);
    });
    for (const double width : {720.0, 960.0, 480.0}) {
        EXPECT_EQ(snapActiveWindow(snapper, SnapPosition::left, count()), std::nullopt);
        EXPECT_FALSE(session.pickerSurface.isOpen()) << "the command closed the picker";
        scheduler.advance(1);
        EXPECT_EQ(desktop.frame("w1"), (Rect{0, 25, width, 875}));
        ASSERT_TRUE(session.pickerSurface.isKey()) << "offered again for the new free side";
    }
    snapSettled(w2, SnapPosition::right);
    snapSettled(w1, SnapPosition::left);
    ASSERT_TRUE(session.pickerSurface.isKey());
    EXPECT_EQ(swapActiveWindow(snapper, count()), std::nullopt);
    scheduler.advance(1);
    EXPECT_EQ(desktop.frame("w1"), (Rect{720, 25, 720, 875}));
    EXPECT_EQ(desktop.frame("w2"), (Rect{0, 25, 720, 875}));
    EXPECT_EQ(settled, 4);
}

// Another window of ours (the tray panel, the settings) leaves the last
// window a command acted on; with none, the reason names whose window is
// active, and so does a picker whose window has gone.
TEST_F(WindowCommands, WithOurOwnWindowActiveTheReasonSaysSo) {
    desktop.addApp({own, "org.tarvo.Tarvo", "Tarvo"});
    desktop.setFrontmost(own);
    EXPECT_EQ(snapActiveWindow(snapper, SnapPosition::left, count()),
              "the active window is one of Tarvo's own, and no other window to snap was active "
              "before it");
    desktop.setFrontmost(editor);
    EXPECT_EQ(snapActiveWindow(snapper, SnapPosition::left, count()), std::nullopt);
    scheduler.advance(1);
    desktop.setFrontmost(own);
    EXPECT_EQ(snapActiveWindow(snapper, SnapPosition::right, count()), std::nullopt);
    scheduler.advance(1);
    EXPECT_EQ(desktop.frame("w1"), (Rect{720, 25, 720, 875})) << "the window acted on last";

    snapper.setSnapAssist(&session.assist());
    desktop.setFrontmost(editor);
    snapSettled(w1, SnapPosition::left);
    ASSERT_TRUE(session.pickerSurface.isOpen());
    desktop.setFrontmost(own);
    desktop.editWindow("w1", [](SimWindow& w) { w.readable = false; });
    EXPECT_EQ(swapActiveWindow(snapper, count()),
              "the active window is Tarvo's Snap Assist picker, and the window it was offered for "
              "cannot be read");
    EXPECT_FALSE(session.pickerSurface.isOpen());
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
