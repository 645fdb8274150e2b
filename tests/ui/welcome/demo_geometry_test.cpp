#include <gtest/gtest.h>

#include "ui/welcome/demo_geometry.h"

namespace tarvo::ui {
namespace {

TEST(DemoGeometry, RestingWindowAndFingersOnItsTitleBar) {
    EXPECT_EQ(Demo::innerArea(), QRectF(8, 8, 264, 154));
    const QRectF rest = Demo::restingWindow();
    EXPECT_DOUBLE_EQ(rest.x(), 60.8);
    EXPECT_DOUBLE_EQ(rest.y(), 38.8);
    EXPECT_DOUBLE_EQ(rest.width(), 158.4);
    EXPECT_DOUBLE_EQ(rest.height(), 92.4);
    const Demo::Frame frame = Demo::frame({0, 0});
    EXPECT_EQ(frame.window, rest);
    EXPECT_DOUBLE_EQ(frame.fingers.x(), 140);
    EXPECT_DOUBLE_EQ(frame.fingers.y(), 45.8);
    EXPECT_EQ(frame.fingerOpacity, 1);
}

TEST(DemoGeometry, EachStepEndsOnItsSnappedFrameWithTheFingersMovedAndGone) {
    struct Case {
        int step;
        QRectF window;
        QPointF fingers;
    };
    const Case cases[] = {
        {0, {8, 8, 132, 154}, {100, 45.8}},
        {1, {140, 8, 132, 154}, {180, 45.8}},
        {2, {8, 8, 264, 154}, {140, 5.8}},
        // The corner, with the fingers 28 right and 28 up from rest.
        {3, {140, 8, 132, 77}, {168, 17.8}},
    };
    for (const auto& c : cases) {
        const Demo::Frame frame = Demo::frame({c.step, 1});
        EXPECT_EQ(frame.window, c.window) << "step " << c.step;
        EXPECT_NEAR(frame.fingers.x(), c.fingers.x(), 1e-9) << "step " << c.step;
        EXPECT_NEAR(frame.fingers.y(), c.fingers.y(), 1e-9) << "step " << c.step;
        EXPECT_EQ(frame.fingerOpacity, 0);
    }
}

TEST(DemoGeometry, TheLoopRestsSwipesHoldsAndStartsOver) {
    struct Case {
        double elapsed;
        bool reduceMotion;
        int step;
        double progress;  // negative: strictly between 0 and 1
    };
    const Case cases[] = {
        {0, false, 0, 0},
        {0.69, false, 0, 0},
        {0.9, false, 0, -1},
        {1.1, false, 0, 1},
        {2.29, false, 0, 1},
        {2.3, false, 1, 0},
        {6.9 + 1.2, false, 3, 1},
        {9.19, false, 3, 1},
        {9.2, false, 0, 0},
        {9.2 * 5 + 0.1, false, 0, 0},
        // Reduced motion: the same pauses, the snap at once.
        {0.7, true, 0, 1},
        {0.69, true, 0, 0},
        {2.3 + 0.71, true, 1, 1},
    };
    for (const auto& c : cases) {
        const Demo::Moment m = Demo::at(c.elapsed, c.reduceMotion);
        EXPECT_EQ(m.step, c.step) << c.elapsed;
        if (c.progress < 0) {
            EXPECT_GT(m.progress, 0) << c.elapsed;
            EXPECT_LT(m.progress, 1) << c.elapsed;
        } else {
            EXPECT_DOUBLE_EQ(m.progress, c.progress) << c.elapsed;
        }
    }
    // Ease-out: more than half the way after half the time.
    EXPECT_GT(Demo::at(0.7 + 0.2, false).progress, 0.5);
}

}  // namespace
}  // namespace tarvo::ui
