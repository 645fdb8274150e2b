#include <algorithm>
#include <memory>

#include "assist/snap_assist.h"
#include "assist_fixture.h"

namespace tarvo::testing {
namespace {

using Kind = PickerCall::Kind;

class Assist : public AssistDesktopTest {
  protected:
    static constexpr Pid editor = 100;
    static constexpr Pid viewer = 200;

    // An editor window snapped to the left half and a viewer window for the
    // free right half.
    void addPair() {
        desktop.addApp({editor, "org.example.Editor", "Editor"});
        desktop.addApp({viewer, "org.example.Viewer", "Viewer"});
        w1 =
            desktop.addWindow({.id = "w1", .app = editor, .frame = leftHalf, .title = "Notes.txt"});
        w2 = desktop.addWindow(
            {.id = "w2", .app = viewer, .frame = {300, 200, 500, 300}, .title = "Photo"});
    }

    // Offers the right half (snapped window w1) and lets the list arrive.
    void offerRight() {
        assist.offer(rightHalf, SnapPosition::right, w1);
        scheduler.runDue();
    }

    std::vector<Element> offeredWindows() const {
        std::vector<Element> windows;
        for (const SnapAssistItem& item : picker.items()) windows.push_back(item.window);
        return windows;
    }

    std::size_t opens() const {
        return static_cast<std::size_t>(
            std::count_if(picker.calls().begin(), picker.calls().end(),
                          [](const PickerCall& c) { return c.kind == Kind::open; }));
    }

    TitleCountingAccessibility ax{desktop};
    RecordingPickerSurface picker;
    SnapAssist assist{snapper, ax, desktop, scheduler, picker};
    Element w1, w2;
};

struct SnapCase {
    SnapPosition snapped;
    Rect pickerFrame;  // screen space
};

TEST_F(Assist, AfterAHalfSnapThePickerCoversTheFreePartEightPointsInside) {
    addPair();
    snapper.setSnapAssist(&assist);
    const std::vector<SnapCase> cases{
        // Free right half (720, 25, 720, 875) inset to (728, 33, 704, 859), flipped.
        {SnapPosition::left, {728, 8, 704, 859}},
        {SnapPosition::right, {8, 8, 704, 859}},
        // Free bottom half (0, 462.5, 1440, 437.5) inset to (8, 470.5, 1424, 421.5).
        {SnapPosition::top, {8, 8, 1424, 421.5}},
        {SnapPosition::bottom, {8, 445.5, 1424, 421.5}},
    };
    for (const SnapCase& c : cases) {
        desktop.moveByUser("w1", {100, 100, 600, 400});
        picker.clearCalls();
        snapper.snap(w1, c.snapped, area);
        scheduler.advance(1);
        ASSERT_TRUE(assist.isShown()) << c.snapped.name();
        EXPECT_TRUE(picker.isKey());
        EXPECT_EQ(picker.frame(), c.pickerFrame) << c.snapped.name();
        EXPECT_EQ(offeredWindows(), std::vector<Element>{w2}) << "never the snapped window";
        ASSERT_EQ(picker.calls().size(), 3u);
        EXPECT_EQ(picker.calls()[1].kind, Kind::makeKeyAndOrderFront);
        EXPECT_EQ(picker.calls()[2], (PickerCall{.kind = Kind::fadeIn, .duration = 0.15}));
        assist.dismiss();
    }
}

TEST_F(Assist, OffersTheFirstTwelveWindowsInApplicationThenWindowOrder) {
    // Seven applications with three windows each, opened last application
    // first so that the stacking order is not the order offered.
    std::vector<Element> all;
    for (Pid pid = 100; pid < 107; ++pid) {
        desktop.addApp({pid, std::nullopt, "App " + std::to_string(pid)});
    }
    for (Pid pid = 106; pid >= 100; --pid) {
        for (int k = 0; k < 3; ++k) {
            desktop.addWindow({.id = std::to_string(pid) + "-" + std::to_string(k),
                               .app = pid,
                               .frame = {100, 100, 400, 300},
                               .title = "Window " + std::to_string(k)});
        }
    }
    for (Pid pid = 100; pid < 107; ++pid) {
        for (int k = 0; k < 3; ++k) {
            all.push_back(desktop.windowElement(std::to_string(pid) + "-" + std::to_string(k)));
        }
    }

    for (const std::size_t snappedAt :
         {std::size_t{0}, std::size_t{7}, std::size_t{11}, std::size_t{12}, std::size_t{20}}) {
        std::vector<Element> expected = all;
        const Element snapped = all[snappedAt];
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(snappedAt));
        expected.resize(12);

        ax.titleReads.clear();
        assist.offer(rightHalf, SnapPosition::right, snapped);
        scheduler.runDue();
        const auto items = picker.items();
        ASSERT_EQ(items.size(), 12u) << snappedAt;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].id, static_cast<std::int64_t>(i));
            EXPECT_EQ(items[i].window, expected[i]) << "snapped at " << snappedAt << ", item " << i;
            EXPECT_EQ(items[i].app.pid, expected[i].pid);
        }
        EXPECT_EQ(ax.titleReads, expected) << "titles of the kept windows only, once each";
    }
}

TEST_F(Assist, TitleFallsBackToTheApplicationNameThenToNothing) {
    struct Case {
        std::optional<std::string> title;
        std::string appName;
        std::string listed;
    };
    const std::vector<Case> cases{
        {"Report.pdf", "Reader", "Report.pdf"},
        {std::nullopt, "Reader", "Reader"},
        {"", "Reader", "Reader"},
        {std::nullopt, "", ""},
        {"Untitled", "", "Untitled"},
    };
    Pid pid = 100;
    for (const Case& c : cases) {
        desktop.addApp({pid, std::nullopt, c.appName});
        desktop.addWindow({.id = std::to_string(pid), .app = pid, .title = c.title});
        ++pid;
    }
    assist.offer(rightHalf, SnapPosition::right, Element{});
    scheduler.runDue();
    const auto items = picker.items();
    ASSERT_EQ(items.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(items[i].title, cases[i].listed) << i;
}

TEST_F(Assist, OnlyEligibleWindowsAreOfferedAndWithoutAnyNothingShows) {
    desktop.setDisplays(
        {{{0, 0, 1440, 900}, {0, 0, 1440, 875}}, {{1440, 0, 1920, 1080}, {1440, 0, 1920, 1050}}});
    desktop.addApp({own, "org.example.Tarvo", "Tarvo"});
    desktop.addApp({101, "org.example.Hidden", "Hidden", ActivationPolicy::regular, true});
    desktop.addApp({102, "org.example.Agent", "Agent", ActivationPolicy::accessory});
    desktop.addApp({103, "org.example.Daemon", "Daemon", ActivationPolicy::prohibited});
    desktop.addApp({104, "org.example.Editor", "Editor"});
    desktop.addWindow({.id = "own", .app = own});
    desktop.addWindow({.id = "hidden", .app = 101});
    desktop.addWindow({.id = "agent", .app = 102});
    desktop.addWindow({.id = "daemon", .app = 103});
    desktop.addWindow({.id = "minimized", .app = 104, .minimized = true});
    desktop.addWindow({.id = "dialog", .app = 104, .subrole = "AXDialog"});
    desktop.addWindow({.id = "no-subrole", .app = 104, .subrole = std::nullopt});
    const Element snapped = desktop.addWindow({.id = "snapped", .app = 104});
    const Element other =
        desktop.addWindow({.id = "other-display", .app = 104, .frame = {1600, 0, 800, 600}});

    assist.offer(rightHalf, SnapPosition::right, snapped);
    scheduler.runDue();
    EXPECT_EQ(offeredWindows(), std::vector<Element>{other});

    desktop.removeWindow("other-display");
    assist.dismiss();
    picker.clearCalls();
    assist.offer(rightHalf, SnapPosition::right, snapped);
    scheduler.runDue();
    EXPECT_TRUE(picker.calls().empty()) << "an empty list shows nothing";
    EXPECT_FALSE(assist.isShown());
}

TEST_F(Assist, OnlyTheLatestOfferShowsAndANewOfferClosesTheShownPicker) {
    addPair();
    assist.offer(leftHalf, SnapPosition::left, w2);
    assist.offer(rightHalf, SnapPosition::right, w1);
    scheduler.advance(1);
    EXPECT_EQ(opens(), 1u);
    EXPECT_EQ(picker.frame(), (Rect{728, 8, 704, 859}));
    EXPECT_EQ(offeredWindows(), std::vector<Element>{w2});

    picker.clearCalls();
    assist.offer(leftHalf, SnapPosition::left, w2);
    EXPECT_EQ(picker.calls(), (std::vector<PickerCall>{{.kind = Kind::orderOut}}))
        << "closed at once, before the new list is ready";
    scheduler.runDue();
    EXPECT_EQ(offeredWindows(), std::vector<Element>{w1});
}

TEST_F(Assist, ADismissalWhileGatheringPreventsThePicker) {
    addPair();
    assist.offer(rightHalf, SnapPosition::right, w1);
    assist.dismiss();
    scheduler.advance(1);
    EXPECT_TRUE(picker.calls().empty());
    EXPECT_FALSE(assist.isShown());
}

TEST_F(Assist, AFreeSliverTooThinForThePickerOffersNothing) {
    addPair();
    assist.offer({1430, 25, 10, 875}, SnapPosition::right, w1);
    scheduler.advance(1);
    EXPECT_TRUE(picker.calls().empty());
    EXPECT_FALSE(assist.isShown());
}

TEST_F(Assist, EscapeAndResignKeyCloseThePickerWithoutMovingAnything) {
    addPair();
    for (const bool escape : {true, false}) {
        offerRight();
        ASSERT_TRUE(picker.isOpen());
        desktop.clearWrites();
        picker.clearCalls();
        EXPECT_TRUE(escape ? picker.cancel() : picker.resignKey());
        EXPECT_EQ(picker.calls(), (std::vector<PickerCall>{{.kind = Kind::orderOut}}));
        EXPECT_FALSE(picker.isOpen());
        EXPECT_FALSE(assist.isShown());
        scheduler.advance(1);
        EXPECT_TRUE(desktop.writes().empty());
        EXPECT_TRUE(desktop.activations().empty());
    }
}

TEST_F(Assist, ALateReportFromAReplacedPickerIsIgnored) {
    addPair();
    offerRight();
    const PickerCallbacks old = *picker.callbacks();
    const SnapAssistItem oldItem = picker.items().front();
    offerRight();
    ASSERT_TRUE(picker.isOpen());
    desktop.clearWrites();

    old.resignKey();
    old.cancel();
    old.choose(oldItem);
    EXPECT_TRUE(picker.isOpen());
    EXPECT_TRUE(assist.isShown());
    scheduler.advance(1);
    EXPECT_TRUE(desktop.writes().empty());
    EXPECT_TRUE(desktop.activations().empty());
}

struct ChooseCase {
    SnapPosition side;
    Rect freeFrame;
    Point start;
};

TEST_F(Assist, TheChosenWindowSlidesInFromTheScreenEdgeSideIsRaisedAndActivated) {
    addPair();
    const std::vector<ChooseCase> cases{
        {SnapPosition::right, rightHalf, {1440, 25}},
        {SnapPosition::left, leftHalf, {-720, 25}},
        {SnapPosition::top, {0, 25, 1440, 437.5}, {0, -412.5}},
        {SnapPosition::bottom, {0, 462.5, 1440, 437.5}, {0, 900}},
    };
    for (const ChooseCase& c : cases) {
        desktop.moveByUser("w2", {300, 200, 500, 300});
        snapper.snap(w2, SnapPosition::maximize, area);
        scheduler.advance(1);
        ASSERT_TRUE(snapper.memoryOf(w2));

        assist.offer(c.freeFrame, c.side, w1);
        scheduler.runDue();
        ASSERT_TRUE(picker.isOpen());
        desktop.clearWrites();
        picker.clearCalls();
        const auto activationsBefore = desktop.activations().size();

        ASSERT_TRUE(picker.choose(0));
        EXPECT_EQ(picker.calls(), (std::vector<PickerCall>{{.kind = Kind::orderOut}}))
            << "the picker closes at once";
        EXPECT_FALSE(assist.isShown());

        const auto writes = desktop.writes("w2");
        ASSERT_GE(writes.size(), 4u);
        EXPECT_EQ(writes[0].size, c.freeFrame.size) << c.side.name();
        EXPECT_EQ(writes[1].position, c.start) << c.side.name();
        EXPECT_EQ(writes[2].size, c.freeFrame.size) << c.side.name();
        EXPECT_EQ(writes[3].kind, SimWrite::Kind::raise);
        EXPECT_EQ(desktop.stackingOrder().front(), "w2");
        ASSERT_EQ(desktop.activations().size(), activationsBefore + 1);
        EXPECT_EQ(desktop.activations().back(), viewer);
        EXPECT_EQ(snapper.memoryOf(w2), std::nullopt) << "size cycling starts afresh";

        scheduler.advance(WindowSnapper::moveDuration / 2);
        const Rect halfway = desktop.frame("w2");
        EXPECT_NE(halfway.origin, c.start);
        EXPECT_NE(halfway.origin, c.freeFrame.origin) << "still sliding";
        scheduler.advance(1);
        EXPECT_EQ(desktop.frame("w2"), c.freeFrame) << c.side.name();
    }
}

// A chosen window that keeps a larger size than the free part ends flush
// with the screen edge it came in from, not hanging off the screen.
TEST_F(Assist, AChosenWindowThatKeepsALargerSizeEndsFlushWithItsScreenEdge) {
    addPair();
    const std::vector<ChooseCase> cases{
        {SnapPosition::right, rightHalf, {540, 25}},
        {SnapPosition::left, leftHalf, {0, 25}},
        {SnapPosition::bottom, {0, 462.5, 1440, 437.5}, {0, 300}},
    };
    for (const bool foretold : {true, false}) {
        for (const ChooseCase& c : cases) {
            SCOPED_TRACE(std::string(c.side.name()) + (foretold ? ", foretold" : ", seen"));
            desktop.editWindow("w2", [&](SimWindow& w) {
                w.minimumSize = {900, 600};
                w.announcesSize = foretold;
            });
            desktop.moveByUser("w2", {300, 200, 900, 600});
            assist.offer(c.freeFrame, c.side, w1);
            scheduler.runDue();
            ASSERT_TRUE(picker.choose(0));
            scheduler.advance(1);
            const Rect frame = desktop.frame("w2");
            EXPECT_EQ(frame.origin, c.start);
            const Size kept = c.side == SnapPosition::bottom ? Size{1440, 600} : Size{900, 875};
            EXPECT_EQ(frame.size, kept);
            EXPECT_LE(frame.maxX(), area.maxX());
            EXPECT_LE(frame.maxY(), area.maxY());
        }
    }
}

TEST_F(Assist, AnUnreadableFrameSkipsTheMoveButStillRaisesAndActivates) {
    addPair();
    offerRight();
    desktop.editWindow("w2", [](SimWindow& w) { w.readable = false; });
    desktop.clearWrites();
    ASSERT_TRUE(picker.choose(0));
    scheduler.advance(1);
    const auto writes = desktop.writes("w2");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].kind, SimWrite::Kind::raise);
    EXPECT_EQ(desktop.activations(), std::vector<Pid>{viewer});
}

// A picker may report losing focus while it is still being put up; it must
// stay usable, and Escape must still close it.
TEST_F(Assist, APickerThatLosesFocusOnTheWayUpStillClosesAndChooses) {
    addPair();
    for (const bool escape : {true, false}) {
        bool resigned = false;
        picker.setListener([&](const PickerCall& call) {
            if (call.kind == Kind::makeKeyAndOrderFront && !resigned) {
                resigned = true;
                picker.resignKey();
            }
        });
        offerRight();
        picker.setListener(nullptr);
        ASSERT_TRUE(resigned);
        ASSERT_TRUE(picker.isOpen());
        ASSERT_TRUE(assist.isShown());
        if (escape) {
            EXPECT_TRUE(picker.cancel());
            EXPECT_FALSE(picker.isOpen());
            EXPECT_FALSE(assist.isShown());
        } else {
            EXPECT_TRUE(picker.choose(0));
            EXPECT_FALSE(picker.isOpen());
            scheduler.advance(1);
            EXPECT_FALSE(desktop.activations().empty());
        }
    }
}

TEST_F(Assist, NothingActsOnceTheControllerIsGone) {
    addPair();
    {
        SnapAssist gone{snapper, ax, desktop, scheduler, picker};
        gone.offer(rightHalf, SnapPosition::right, w1);
    }
    scheduler.advance(1);
    EXPECT_TRUE(picker.calls().empty()) << "the list arrives after its controller";

    std::optional<PickerCallbacks> callbacks;
    SnapAssistItem item;
    {
        SnapAssist gone{snapper, ax, desktop, scheduler, picker};
        gone.offer(rightHalf, SnapPosition::right, w1);
        scheduler.runDue();
        callbacks = picker.callbacks();
        item = picker.items().front();
    }
    EXPECT_FALSE(picker.isOpen()) << "a controller takes its picker with it";
    ASSERT_TRUE(callbacks);
    desktop.clearWrites();
    callbacks->choose(item);
    callbacks->cancel();
    callbacks->resignKey();
    scheduler.advance(1);
    EXPECT_TRUE(desktop.writes().empty());
    EXPECT_TRUE(desktop.activations().empty());
}

}  // namespace
}  // namespace tarvo::testing
