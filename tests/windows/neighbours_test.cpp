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

}  // namespace
}  // namespace tarvo::testing
