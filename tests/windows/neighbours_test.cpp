#include "snapper_fixture.h"

namespace tarvo::testing {
namespace {

struct FreeSideCase {
    Rect window;
    std::optional<FreeSide> expected;
};

TEST(FreeSideOf, WorkedExamples) {
    const Rect area{0, 25, 1440, 875};
    const std::vector<FreeSideCase> cases{
        {{0, 25, 720, 875}, FreeSide{SnapPosition::right, {720, 25, 720, 875}}},
        {{2, 30, 960, 870}, FreeSide{SnapPosition::right, {962, 25, 478, 875}}},
        {{720, 25, 720, 875}, FreeSide{SnapPosition::left, {0, 25, 720, 875}}},
        {{0, 25, 1440, 437.5}, FreeSide{SnapPosition::bottom, {0, 462.5, 1440, 437.5}}},
        {{0, 462.5, 1440, 437.5}, FreeSide{SnapPosition::top, {0, 25, 1440, 437.5}}},
        {{0, 25, 1430, 875}, std::nullopt},
        {{100, 25, 720, 875}, std::nullopt},
        {{0, 25, 1440, 875}, std::nullopt},
        {{0, 25, 720, 437.5}, std::nullopt},
        {{288, 200, 864, 525}, std::nullopt},
    };
    for (const FreeSideCase& c : cases) {
        EXPECT_EQ(WindowSnapper::freeSide(c.window, area), c.expected) << c.window;
    }
}

TEST(Neighbor, NearestCentreInTheDirectionFirstListedOnTies) {
    const Rect left{0, 0, 1000, 800}, middle{1000, 0, 1000, 800}, right{2000, 0, 1000, 800};
    const std::vector<Rect> row{left, middle, right};
    EXPECT_EQ(WindowSnapper::neighbor(middle, true, row), right);
    EXPECT_EQ(WindowSnapper::neighbor(middle, false, row), left);
    EXPECT_EQ(WindowSnapper::neighbor(right, true, row), std::nullopt);
    EXPECT_EQ(WindowSnapper::neighbor(left, true, row), middle) << "nearest, not first";

    const Rect upper{1000, -800, 1000, 800}, lower{1000, 800, 1000, 800};
    EXPECT_EQ(WindowSnapper::neighbor(left, true, {lower, upper}), lower);
    EXPECT_EQ(WindowSnapper::neighbor(left, true, {upper, lower}), upper);
    EXPECT_EQ(WindowSnapper::neighbor(middle, true, {upper, lower}), std::nullopt)
        << "same centre is neither side";
}

using WindowFilling = SnapperTest;

TEST_F(WindowFilling, FindsTheFirstOtherWindowNearTheFrame) {
    desktop.moveByUser("w1", {0, 25, 720, 875});
    desktop.moveByUser("w2", {725, 30, 710, 870});
    desktop.addWindow({.id = "w3", .app = viewer, .frame = {720, 25, 720, 875}});
    EXPECT_EQ(snapper.windowFilling({720, 25, 720, 875}, w1), w2) << "in list order";
    EXPECT_EQ(snapper.windowFilling({720, 25, 720, 875}, w2), desktop.windowElement("w3"));
    desktop.editWindow("w2", [](SimWindow& w) { w.readable = false; });
    EXPECT_EQ(snapper.windowFilling({720, 25, 720, 875}, w1), desktop.windowElement("w3"));
    EXPECT_EQ(snapper.windowFilling({0, 25, 720, 875}, w1), std::nullopt);
}

// A terminal sizes in rows: here 20 points, so a snap to the full height of
// the 875-point area leaves it 15 points short, more than `tolerance`. Tarvo
// put it there, so it fills its half: it is offered the other side, found
// as a swap partner, and swaps.
using SizeSteps = SnapperTest;

TEST_F(SizeSteps, AWindowAStepShortOfItsHalfStillFillsIt) {
    for (const char* id : {"w1", "w2"}) {
        desktop.editWindow(id, [](SimWindow& w) { w.sizeIncrements = {1, 20}; });
    }
    const Rect right = snapSettled(w1, SnapPosition::right);
    ASSERT_EQ(right, (Rect{720, 25, 720, 860})) << "15 points short, one step is 20";
    ASSERT_EQ(WindowSnapper::freeSide(right, area), std::nullopt) << "not by the fixed tolerance";
    EXPECT_EQ(snapper.freeSideOf(w1, right, area),
              (FreeSide{SnapPosition::left, {0, 25, 720, 875}}));
    ASSERT_FALSE(offers.offers.empty());
    EXPECT_EQ(offers.offers.back(), (Offer{{0, 25, 720, 875}, SnapPosition::left, w1}));

    const auto refused = snapper.swapPartner(w1, right, area);
    ASSERT_FALSE(refused.pair);
    EXPECT_EQ(WindowSnapper::describe(refused.refusal, "window w1"),
              "no window fills the free left side next to window w1");

    const Rect left = snapSettled(w2, SnapPosition::left);
    ASSERT_EQ(left, (Rect{0, 25, 720, 860}));
    const auto search = snapper.swapPartner(w1, right, area);
    ASSERT_TRUE(search.pair);
    EXPECT_EQ(search.pair->partner, w2);
    EXPECT_EQ(search.pair->partnerFrame, left);
    snapper.swap(w1, search.pair->partner);
    scheduler.advance(1);
    EXPECT_EQ(desktop.frame("w1"), left);
    EXPECT_EQ(desktop.frame("w2"), right);
}

// A step is slack only for what it can explain: a window further off than
// one of its steps, or one that takes no steps, does not fill the side.
TEST_F(SizeSteps, OnlyAShortfallWithinOneStepCounts) {
    struct Case {
        Size increments;
        Rect frame;
        bool fills;
    };
    const std::vector<Case> cases{
        {{1, 20}, {720, 25, 720, 860}, true},   // 15 short, step 20
        {{1, 20}, {720, 25, 720, 840}, false},  // 35 short: more than a step
        {{1, 20}, {720, 40, 720, 860}, true},   // pinned at the bottom instead
        {{1, 20}, {720, 45, 720, 840}, false},
        {{1, 1}, {720, 25, 720, 860}, false},  // no steps: the fixed tolerance
        {{}, {720, 25, 720, 860}, false},
    };
    for (const Case& c : cases) {
        desktop.editWindow("w1", [&](SimWindow& w) { w.sizeIncrements = c.increments; });
        EXPECT_EQ(snapper.freeSideOf(w1, c.frame, area).has_value(), c.fills)
            << c.frame << " steps " << c.increments;
    }
    desktop.editWindow("w1", [](SimWindow& w) {
        w.sizeIncrements = {1, 20};
        w.announcesSize = false;
    });
    EXPECT_EQ(snapper.freeSideOf(w1, {720, 25, 720, 860}, area), std::nullopt)
        << "a desktop that cannot tell the steps leaves the fixed tolerance";
}

TEST_F(SizeSteps, APartnerIsFoundWithinItsOwnStep) {
    desktop.editWindow("w2", [](SimWindow& w) { w.sizeIncrements = {1, 20}; });
    desktop.moveByUser("w2", {0, 25, 720, 860});
    EXPECT_EQ(snapper.windowFilling({0, 25, 720, 875}, w1), w2);
    desktop.moveByUser("w2", {0, 25, 720, 840});
    EXPECT_EQ(snapper.windowFilling({0, 25, 720, 875}, w1), std::nullopt);
    desktop.editWindow("w2", [](SimWindow& w) { w.sizeIncrements = {}; });
    desktop.moveByUser("w2", {0, 25, 720, 860});
    EXPECT_EQ(snapper.windowFilling({0, 25, 720, 875}, w1), std::nullopt);
}

}  // namespace
}  // namespace tarvo::testing
