#include <limits>

#include "snapper_fixture.h"

namespace tarvo::testing {
namespace {

using Snapping = SnapperTest;

struct CycleCase {
    SnapPosition position;
    std::vector<Rect> frames;
};

TEST_F(Snapping, RepeatedHalfSnapsCycleThroughTheSizes) {
    const std::vector<CycleCase> cases{
        {SnapPosition::left,
         {{0, 25, 720, 875}, {0, 25, 960, 875}, {0, 25, 480, 875}, {0, 25, 720, 875}}},
        {SnapPosition::right,
         {{720, 25, 720, 875}, {480, 25, 960, 875}, {960, 25, 480, 875}, {720, 25, 720, 875}}},
    };
    for (const CycleCase& c : cases) {
        desktop.moveByUser("w1", {100, 100, 600, 400});
        std::vector<Rect> seen;
        for (std::size_t i = 0; i < c.frames.size(); ++i)
            seen.push_back(snapSettled(w1, c.position));
        EXPECT_EQ(seen, c.frames) << c.position.name();
        EXPECT_EQ(snapper.memoryOf(w1)->step, 0);
    }
}

TEST_F(Snapping, MovingTheWindowAwayOrSnappingElsewhereStartsAgain) {
    snapSettled(w1, SnapPosition::left);
    desktop.moveByUser("w1", {13, 25, 720, 875});
    EXPECT_EQ(snapSettled(w1, SnapPosition::left), (Rect{0, 25, 720, 875}));
    EXPECT_EQ(snapper.memoryOf(w1)->step, 0);

    desktop.moveByUser("w1", {11.9, 25, 720, 875});  // within the tolerance
    EXPECT_EQ(snapSettled(w1, SnapPosition::left), (Rect{0, 25, 960, 875}));

    EXPECT_EQ(snapSettled(w1, SnapPosition::right), (Rect{720, 25, 720, 875}));
    EXPECT_EQ(snapSettled(w1, SnapPosition::right), (Rect{480, 25, 960, 875}));
}

TEST_F(Snapping, PositionsThatAreNotHalvesNeverChangeSize) {
    for (SnapPosition p : {SnapPosition::maximize, SnapPosition::center, SnapPosition::topLeft}) {
        const Rect first = snapSettled(w1, p);
        EXPECT_EQ(snapSettled(w1, p), first) << p.name();
        EXPECT_EQ(snapSettled(w1, p), first) << p.name();
        EXPECT_EQ(snapper.memoryOf(w1), (SnapMemory{p, 0, first}));
    }
}

TEST_F(Snapping, WithCyclingOffEverySnapIsHalfAndNothingIsRemembered) {
    snapSettled(w1, SnapPosition::left);
    defaults.set("cycleSizes", false);
    EXPECT_EQ(snapSettled(w1, SnapPosition::left), (Rect{0, 25, 720, 875}));
    EXPECT_EQ(snapSettled(w1, SnapPosition::left), (Rect{0, 25, 720, 875}));
    EXPECT_EQ(snapper.memoryOf(w1), std::nullopt);
    defaults.set("cycleSizes", true);
    EXPECT_EQ(snapSettled(w1, SnapPosition::left), (Rect{0, 25, 720, 875}));
    EXPECT_EQ(snapper.memoryOf(w1)->step, 0);
}

TEST_F(Snapping, MinimumWidthIsRememberedAndTheFourthSnapReturnsToHalf) {
    desktop.editWindow("w1", [](SimWindow& w) { w.minimumSize = {600, 100}; });
    snapSettled(w1, SnapPosition::left);
    snapSettled(w1, SnapPosition::left);
    EXPECT_EQ(snapSettled(w1, SnapPosition::left), (Rect{0, 25, 600, 875}))
        << "the application refuses to become a third wide";
    EXPECT_EQ(snapper.memoryOf(w1), (SnapMemory{SnapPosition::left, 2, {0, 25, 600, 875}}));
    EXPECT_EQ(snapSettled(w1, SnapPosition::left), (Rect{0, 25, 720, 875}));
}

TEST_F(Snapping, AtTheMinimumWidthARightHalfStaysFlushRightAndStillCycles) {
    desktop.editWindow("w1", [](SimWindow& w) { w.minimumSize = {600, 100}; });
    std::vector<Rect> seen;
    for (int i = 0; i < 4; ++i) seen.push_back(snapSettled(w1, SnapPosition::right));
    EXPECT_EQ(
        seen,
        (std::vector<Rect>{
            {720, 25, 720, 875}, {480, 25, 960, 875}, {840, 25, 600, 875}, {720, 25, 720, 875}}));
    EXPECT_EQ(snapper.memoryOf(w1)->step, 0);
}

// A window that will not take its target's size (a minimum size, or sizes in
// steps like a terminal's character cells) keeps the edges its position pins
// on the target's and stays inside the area, whether the desktop foretells
// its size or only the write shows it.
struct RefusedSizeCase {
    SnapPosition position;
    Rect minimum;     // the frame with a minimum size of 900 x 600
    Rect increments;  // with sizes in steps of 100 x 100
};

TEST_F(Snapping, AWindowThatRefusesItsTargetSizeKeepsThePinnedEdgesInsideTheArea) {
    const std::vector<RefusedSizeCase> cases{
        {SnapPosition::left, {0, 25, 900, 875}, {0, 25, 700, 800}},
        {SnapPosition::right, {540, 25, 900, 875}, {740, 25, 700, 800}},
        {SnapPosition::top, {0, 25, 1440, 600}, {0, 25, 1400, 400}},
        {SnapPosition::bottom, {0, 300, 1440, 600}, {0, 500, 1400, 400}},
        {SnapPosition::topLeft, {0, 25, 900, 600}, {0, 25, 700, 400}},
        {SnapPosition::topRight, {540, 25, 900, 600}, {740, 25, 700, 400}},
        {SnapPosition::bottomLeft, {0, 300, 900, 600}, {0, 500, 700, 400}},
        {SnapPosition::bottomRight, {540, 300, 900, 600}, {740, 500, 700, 400}},
        {SnapPosition::maximize, {0, 25, 1440, 875}, {0, 25, 1400, 800}},
        {SnapPosition::center, {270, 162.5, 900, 600}, {320, 212.5, 800, 500}},
    };
    for (const bool announced : {true, false}) {
        for (const RefusedSizeCase& c : cases) {
            for (const bool steps : {false, true}) {
                SCOPED_TRACE(std::string(c.position.name()) + (steps ? ", steps" : ", minimum") +
                             (announced ? ", size foretold" : ", size seen after the write"));
                desktop.editWindow("w1", [&](SimWindow& w) {
                    w.minimumSize = steps ? Size{} : Size{900, 600};
                    w.sizeIncrements = steps ? Size{100, 100} : Size{};
                    w.announcesSize = announced;
                });
                desktop.moveByUser("w1", {100, 100, 600, 400});
                desktop.clearWrites();
                const Rect expected = steps ? c.increments : c.minimum;
                EXPECT_EQ(snapSettled(w1, c.position), expected);
                EXPECT_EQ(snapper.memoryOf(w1)->frame, expected) << "remembered where it ended";
                // Foretold, the animation heads straight there: the last
                // writes are the final frame, with nothing to correct.
                if (!announced) continue;
                const auto writes = desktop.writes("w1");
                ASSERT_GE(writes.size(), 3u);
                EXPECT_EQ(writes[writes.size() - 2].kind, SimWrite::Kind::position);
                EXPECT_EQ(writes[writes.size() - 2].position, expected.origin);
                EXPECT_EQ(writes.back().kind, SimWrite::Kind::size);
                EXPECT_EQ(writes.back().size, expected.size);
            }
        }
    }
}

TEST_F(Snapping, AWindowLargerThanTheAreaStartsAtItsTopLeftCorner) {
    desktop.editWindow("w1", [](SimWindow& w) { w.minimumSize = {2000, 1000}; });
    for (SnapPosition p : SnapPosition::allCases) {
        EXPECT_EQ(snapSettled(w1, p), (Rect{0, 25, 2000, 1000})) << p.name();
    }
}

TEST_F(Snapping, NoEmptyOrNonFiniteFrameIsEverWritten) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Rect> areas{{0, 25, 0, 875},
                                  {0, 25, 1440, 0},
                                  {0, 25, inf, 875},
                                  {nan, 25, 1440, 875},
                                  {0, 25, 1440, nan}};
    for (const Rect& area : areas) {
        for (SnapPosition p : SnapPosition::allCases) {
            desktop.clearWrites();
            snapper.snap(w1, p, area);
            scheduler.advance(1);
            EXPECT_TRUE(desktop.writes("w1").empty()) << p.name() << " in " << area;
            EXPECT_EQ(desktop.frame("w1"), (Rect{100, 100, 600, 400}));
        }
    }
    EXPECT_EQ(snapper.memoryOf(w1), std::nullopt);
    EXPECT_TRUE(offers.offers.empty());
}

TEST_F(Snapping, SecondSnapCutsTheFirstShortAndOnlyItOffers) {
    snapper.snap(w1, SnapPosition::left, area);
    scheduler.advance(0.05);
    EXPECT_NE(desktop.frame("w1"), (Rect{0, 25, 720, 875})) << "still on its way";
    snapper.snap(w2, SnapPosition::right, area);
    EXPECT_EQ(desktop.frame("w1"), (Rect{0, 25, 720, 875})) << "jumped to its target";
    EXPECT_TRUE(offers.offers.empty()) << "the interrupted snap offers nothing";
    scheduler.advance(1);
    EXPECT_EQ(offers.offers, (std::vector<Offer>{{{0, 25, 720, 875}, SnapPosition::left, w2}}));
}

TEST_F(Snapping, OffersTheFreeSideOnlyForHalvesAndOnlyWhenSwitchedOn) {
    snapSettled(w1, SnapPosition::bottom);
    EXPECT_EQ(offers.offers, (std::vector<Offer>{{{0, 25, 1440, 437.5}, SnapPosition::top, w1}}));
    offers.offers.clear();
    for (SnapPosition p : {SnapPosition::maximize, SnapPosition::topRight, SnapPosition::center}) {
        snapSettled(w1, p);
    }
    EXPECT_TRUE(offers.offers.empty());
    defaults.set("snapAssist", false);
    snapSettled(w1, SnapPosition::right);
    EXPECT_TRUE(offers.offers.empty());
}

TEST_F(Snapping, MenuSnapUsesTheAreaOfTheWindowsDisplay) {
    desktop.setDisplays(
        {{{0, 0, 1440, 900}, {0, 0, 1440, 875}}, {{1440, 0, 1920, 1080}, {1440, 0, 1920, 1080}}});
    desktop.moveByUser("w2", {2000, 100, 400, 300});
    snapper.snap(w2, SnapPosition::left);
    scheduler.advance(1);
    EXPECT_EQ(desktop.frame("w2"), (Rect{1440, -180, 960, 1080}));
}

TEST_F(Snapping, UnreadableWindowChangesNothing) {
    snapSettled(w1, SnapPosition::left);
    desktop.clearWrites();
    desktop.editWindow("w1", [](SimWindow& w) { w.readable = false; });
    snapper.snap(w1, SnapPosition::left, area);
    scheduler.advance(1);
    EXPECT_TRUE(desktop.writes().empty());
    EXPECT_EQ(snapper.memoryOf(w1)->step, 0);
    EXPECT_EQ(snapper.animationID(), 1);
}

TEST_F(Snapping, EnhancedInterfaceIsSwitchedOffForTheMoveAndRestored) {
    desktop.editApp(editor, [](SimApp& a) { a.enhancedUserInterface = true; });
    snapper.snap(w1, SnapPosition::left, area);
    const auto first = desktop.writes().front();
    EXPECT_EQ(first.kind, SimWrite::Kind::enhancedUserInterface);
    EXPECT_FALSE(first.on);
    scheduler.advance(1);
    const auto last = desktop.writes().back();
    EXPECT_EQ(last.kind, SimWrite::Kind::enhancedUserInterface);
    EXPECT_TRUE(last.on);
    EXPECT_EQ(desktop.enhancedUserInterface(Element::application(editor)), true);

    desktop.clearWrites();
    snapSettled(w2, SnapPosition::left);  // no such attribute: left alone
    for (const SimWrite& w : desktop.writes()) {
        EXPECT_NE(w.kind, SimWrite::Kind::enhancedUserInterface);
    }
}

TEST_F(Snapping, MoveFromAStartPlacesTheWindowThereFirstAndForgetsItsMemory) {
    snapSettled(w1, SnapPosition::left);
    desktop.clearWrites();
    bool completed = false;
    snapper.move(w1, {720, 25, 720, 875}, Rect{1440, 25, 720, 875}, std::nullopt,
                 [&] { completed = true; });
    EXPECT_EQ(desktop.frame("w1"), (Rect{1440, 25, 720, 875}));
    EXPECT_EQ(snapper.memoryOf(w1), std::nullopt);
    scheduler.advance(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(desktop.frame("w1"), (Rect{720, 25, 720, 875}));
}

}  // namespace
}  // namespace tarvo::testing

namespace tarvo::testing {
namespace {

// Whoever answers for a snap (the bus) waits for `settled`: it must come
// exactly once however the move ends, and only once the window stands where
// the snap put it.
TEST_F(Snapping, SettledComesOnceWhetherTheMoveFinishesIsOvertakenOrNeverStarts) {
    int firstSettled = 0;
    snapper.snap(w1, SnapPosition::left, area, [&] {
        ++firstSettled;
        EXPECT_EQ(desktop.frame("w1"), (Rect{0, 25, 720, 875}));
    });
    scheduler.advance(0.05);
    EXPECT_EQ(firstSettled, 0) << "still on its way";
    int secondSettled = 0;
    snapper.swap(w1, w2, [&] { ++secondSettled; });
    EXPECT_EQ(firstSettled, 1) << "overtaken: the window jumped to its target";
    scheduler.advance(1);
    EXPECT_EQ(firstSettled, 1);
    EXPECT_EQ(secondSettled, 1);

    desktop.editWindow("w1", [](SimWindow& w) { w.readable = false; });
    int unreadable = 0;
    snapper.snap(w1, SnapPosition::right, area, [&] { ++unreadable; });
    snapper.swap(w1, w2, [&] { ++unreadable; });
    EXPECT_EQ(unreadable, 2) << "nothing to wait for";
    scheduler.advance(1);
    EXPECT_EQ(unreadable, 2);
}

}  // namespace
}  // namespace tarvo::testing
