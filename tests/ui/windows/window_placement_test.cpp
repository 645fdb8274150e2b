#include <gtest/gtest.h>

#include "ui/windows/window_placement.h"

namespace tarvo::ui {
namespace {

TEST(WantedHeight, ShareNeedAndGrowToFit) {
    struct Case {
        const char* name;
        std::optional<double> needed;
        std::optional<double> share;
        bool grow;
        double expected;
    };
    // Visible height 1000, current window height 300.
    const Case cases[] = {
        {"settings: the share, whatever the content needs", 900, 0.8, false, 800},
        {"welcome, short content: the share", 600, 0.8, true, 800},
        {"welcome, tall content: what it needs", 950, 0.8, true, 950},
        {"no share: what the content needs", 650, std::nullopt, false, 650},
        {"no share, never measured: the current height", std::nullopt, std::nullopt, false, 300},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(wantedHeight(1000, c.needed, 300, c.share, c.grow), c.expected) << c.name;
    }
}

TEST(PlaceWindow, CentresOnTheFreePartOfTheScreenUnderThePointer) {
    const std::vector<ScreenArea> screens{
        {{0, 0, 1440, 900}, {0, 25, 1440, 875}},
        {{1440, 0, 1920, 1080}, {1440, 0, 1920, 1040}},
    };
    const auto share = [](double v) { return 0.8 * v; };

    const auto onSecond = placeWindow(screens, 0, {2000, 500}, 480, share);
    ASSERT_TRUE(onSecond);
    EXPECT_EQ(*onSecond, QRectF(1440 + 960 - 240, 520 - 416, 480, 832));

    const auto onFirst = placeWindow(screens, 0, {10, 10}, 480, share);
    ASSERT_TRUE(onFirst);
    EXPECT_EQ(*onFirst, QRectF(720 - 240, 25 + 437.5 - 350, 480, 700));
}

TEST(PlaceWindow, PointerOutsideEveryScreenUsesThePrimaryAndWithoutOneNothing) {
    const std::vector<ScreenArea> screens{
        {{0, 0, 1000, 800}, {0, 0, 1000, 800}},
        {{1000, 0, 1000, 800}, {1000, 0, 1000, 800}},
    };
    const auto need = [](double) { return 400.0; };
    const auto placed = placeWindow(screens, 1, {-50, -50}, 300, need);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->center(), QPointF(1500, 400));
    EXPECT_FALSE(placeWindow(screens, std::nullopt, {-50, -50}, 300, need));
    EXPECT_FALSE(placeWindow({}, std::nullopt, {0, 0}, 300, need));
}

TEST(PlaceWindow, SharedEdgeBelongsToTheScreenThatStartsThere) {
    const std::vector<ScreenArea> screens{
        {{0, 0, 1000, 800}, {0, 0, 1000, 800}},
        {{1000, 0, 1000, 800}, {1000, 0, 1000, 800}},
    };
    const auto placed = placeWindow(screens, 0, {1000, 100}, 300, [](double) { return 100.0; });
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->center().x(), 1500);
}

TEST(PlaceWindow, HeightCappedAtTheFreePartAndTheMarginGoesWhenLittleIsSpare) {
    const std::vector<ScreenArea> low{{{0, 0, 600, 180}, {0, 0, 600, 180}}};
    // 0.8 × 180 = 144 > 180 − 40: no margin, so a wide window may take the full width.
    const auto settings = placeWindow(low, 0, {1, 1}, 900, [](double v) { return 0.8 * v; });
    ASSERT_TRUE(settings);
    EXPECT_EQ(*settings, QRectF(0, 18, 600, 144));

    const std::vector<ScreenArea> screen{{{0, 0, 1000, 800}, {0, 0, 1000, 800}}};
    // Content taller than the screen: capped, no margin, width kept when it fits.
    const auto tall = placeWindow(screen, 0, {1, 1}, 460, [](double) { return 2000.0; });
    ASSERT_TRUE(tall);
    EXPECT_EQ(*tall, QRectF(270, 0, 460, 800));
    // Exactly 40 spare keeps the margin: width capped at 1000 − 40.
    const auto spare = placeWindow(screen, 0, {1, 1}, 5000, [](double) { return 760.0; });
    ASSERT_TRUE(spare);
    EXPECT_EQ(spare->width(), 960);
}

}  // namespace
}  // namespace tarvo::ui
