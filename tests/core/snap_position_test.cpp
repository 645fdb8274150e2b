#include "core/snap_position.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/tr.h"

namespace tarvo {
namespace {

struct FrameCase {
    SnapPosition position;
    Rect area;
    double fraction;
    Rect expected;
};

class SnapPositionFrame : public testing::TestWithParam<FrameCase> {};

TEST_P(SnapPositionFrame, MatchesTheWorkedExamples) {
    const FrameCase& c = GetParam();
    EXPECT_EQ(c.position.frame(c.area, c.fraction), c.expected) << c.position.name();
}

const Rect screen{0, 25, 1440, 875};

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, SnapPositionFrame,
    testing::Values(
        FrameCase{SnapPosition::left, screen, 0.5, {0, 25, 720, 875}},
        FrameCase{SnapPosition::right, screen, 2.0 / 3.0, {480, 25, 960, 875}},
        FrameCase{SnapPosition::bottom,
                  screen,
                  1.0 / 3.0,
                  {0, 25 + 875 - 875 * (1.0 / 3.0), 1440, 875 * (1.0 / 3.0)}},
        FrameCase{SnapPosition::topRight, screen, 0.5, {720, 25, 720, 437.5}},
        FrameCase{SnapPosition::topRight, screen, 2.0 / 3.0, {720, 25, 720, 437.5}},
        FrameCase{SnapPosition::bottomLeft, screen, 1.0 / 3.0, {0, 462.5, 720, 437.5}},
        FrameCase{SnapPosition::center, {0, 0, 1000, 500}, 0.5, {200, 100, 600, 300}},
        FrameCase{SnapPosition::center, {0, 0, 1000, 500}, 2.0 / 3.0, {200, 100, 600, 300}},
        FrameCase{SnapPosition::maximize, screen, 1.0 / 3.0, screen},
        FrameCase{SnapPosition::maximize, {5, 5, 0, 0}, 0.5, {5, 5, 0, 0}},
        FrameCase{SnapPosition::top, {0, 0, 1, 1}, 0.5, {0, 0, 1, 0.5}},
        FrameCase{SnapPosition::top, screen, 2.0 / 3.0, {0, 25, 1440, 875 * (2.0 / 3.0)}}));

TEST(SnapPosition, ListsKeepTheirOrder) {
    std::vector<std::string_view> names;
    for (SnapPosition p : SnapPosition::allCases) names.push_back(p.name());
    EXPECT_EQ(names, (std::vector<std::string_view>{"left", "right", "top", "bottom", "topLeft",
                                                    "topRight", "bottomLeft", "bottomRight",
                                                    "maximize", "center"}));
    EXPECT_EQ(SnapPosition::halves,
              (std::array<SnapPosition, 4>{SnapPosition::left, SnapPosition::right,
                                           SnapPosition::top, SnapPosition::bottom}));
    EXPECT_EQ(SnapPosition::corners,
              (std::array<SnapPosition, 4>{SnapPosition::topLeft, SnapPosition::topRight,
                                           SnapPosition::bottomLeft, SnapPosition::bottomRight}));
    for (SnapPosition p : SnapPosition::allCases) {
        const bool listed = std::find(SnapPosition::halves.begin(), SnapPosition::halves.end(),
                                      p) != SnapPosition::halves.end();
        EXPECT_EQ(p.isHalf(), listed) << p.name();
        EXPECT_EQ(SnapPosition::fromName(p.name()), p);
    }
    EXPECT_EQ(SnapPosition::fromName("Left"), std::nullopt);
}

TEST(SnapPosition, TitlesResolveThroughTheSessionsCatalogue) {
    Translator translator;
    EXPECT_EQ(SnapPosition(SnapPosition::bottomRight).title(translator), "Bottom Right");
    translator.install([](std::string_view english) -> std::optional<std::string> {
        if (english == "Left") return "Links";
        return std::nullopt;
    });
    EXPECT_EQ(SnapPosition(SnapPosition::left).title(translator), "Links");
    EXPECT_EQ(SnapPosition(SnapPosition::right).title(translator), "Right")
        << "untranslated text stays";
    EXPECT_EQ(SnapPosition(SnapPosition::left).title(Translator{}), "Left")
        << "another session's catalogue is its own";
    translator.install(nullptr);
    EXPECT_EQ(SnapPosition(SnapPosition::left).title(translator), "Left");
}

TEST(CycleFractions, AreHalfTwoThirdsOneThird) {
    EXPECT_EQ(cycleFractions[0], 0.5);
    EXPECT_EQ(cycleFractions[1], 0.6666666666666666);
    EXPECT_EQ(cycleFractions[2], 0.3333333333333333);
}

TEST(SnapMemory, EqualityComparesFramesExactly) {
    const SnapMemory a{SnapPosition::left, 1, {0, 25, 960, 875}};
    SnapMemory b = a;
    EXPECT_EQ(a, b);
    b.frame.size.width += 0.25;
    EXPECT_NE(a, b);
    b = a;
    b.step = 2;
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace tarvo
