#include "ui/overlay/box_animation.h"

#include <gtest/gtest.h>

#include "manual_animation_clock.h"

namespace tarvo::ui {
namespace {

using testing::ManualAnimationClock;

QRectF lerp(const QRectF& a, const QRectF& b, double f) {
    return {a.x() + (b.x() - a.x()) * f, a.y() + (b.y() - a.y()) * f,
            a.width() + (b.width() - a.width()) * f, a.height() + (b.height() - a.height()) * f};
}

void expectNear(const QRectF& actual, const QRectF& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6) << "y";
    EXPECT_NEAR(actual.width(), expected.width(), 1e-6) << "width";
    EXPECT_NEAR(actual.height(), expected.height(), 1e-6) << "height";
}

TEST(BoxAnimationTest, EaseOutStartsFastAndEndsExactly) {
    const QEasingCurve curve = BoxAnimation::easeOut();
    EXPECT_DOUBLE_EQ(curve.valueForProgress(0), 0);
    EXPECT_DOUBLE_EQ(curve.valueForProgress(1), 1);
    double last = 0;
    for (double t : {0.1, 0.25, 0.5, 0.75, 0.9}) {
        const double v = curve.valueForProgress(t);
        EXPECT_GT(v, t) << "ease-out runs ahead of linear time at " << t;
        EXPECT_GT(v, last);
        last = v;
    }
}

TEST(BoxAnimationTest, SlidesAlongTheCurveAndArrivesAfterTheDuration) {
    ManualAnimationClock clock;
    BoxAnimation box(0.18);
    const QRectF a(0, 0, 100, 100), b(400, 200, 300, 100);
    box.setFrame(a, false);
    box.setFrame(b, true);
    EXPECT_EQ(box.frame(), a);
    clock.step(90);
    expectNear(box.frame(), lerp(a, b, BoxAnimation::easeOut().valueForProgress(0.5)));
    EXPECT_TRUE(box.isAnimating());
    clock.step(90);
    EXPECT_EQ(box.frame(), b);
    EXPECT_FALSE(box.isAnimating());
}

TEST(BoxAnimationTest, SetAtOnceAppliesAndStopsARunningTransition) {
    ManualAnimationClock clock;
    BoxAnimation box(0.18);
    int changes = 0;
    box.setOnChange([&] { ++changes; });
    box.setFrame({0, 0, 10, 10}, false);
    EXPECT_EQ(box.frame(), QRectF(0, 0, 10, 10));
    EXPECT_EQ(changes, 1);

    box.setFrame({100, 100, 50, 50}, true);
    clock.step(30);
    box.setFrame({5, 5, 20, 20}, false);
    EXPECT_FALSE(box.isAnimating());
    clock.step(200);
    EXPECT_EQ(box.frame(), QRectF(5, 5, 20, 20)) << "the stopped slide must not come back";
}

TEST(BoxAnimationTest, ARetargetStartsFromWhereTheBoxIsMidFlight) {
    ManualAnimationClock clock;
    BoxAnimation box(0.18);
    const QRectF a(0, 0, 100, 100), b(400, 0, 100, 100), c(0, 400, 200, 200);
    box.setFrame(a, false);
    box.setFrame(b, true);
    clock.step(60);
    const QRectF mid = box.frame();
    ASSERT_GT(mid.x(), a.x());
    ASSERT_LT(mid.x(), b.x());

    box.setFrame(c, true);
    EXPECT_EQ(box.frame(), mid) << "the new slide leaves from the box's place, not from a or b";
    EXPECT_EQ(box.targetFrame(), c);
    clock.step(90);
    expectNear(box.frame(), lerp(mid, c, BoxAnimation::easeOut().valueForProgress(0.5)));
    clock.step(90);
    EXPECT_EQ(box.frame(), c);
    EXPECT_FALSE(box.isAnimating());
}

TEST(BoxAnimationTest, OpacityFadesAndRetargetsLikeTheFrame) {
    ManualAnimationClock clock;
    BoxAnimation box(0.18);
    box.setOpacity(1, true);
    EXPECT_EQ(box.targetOpacity(), 1);
    clock.step(90);
    const double half = box.opacity();
    EXPECT_NEAR(half, BoxAnimation::easeOut().valueForProgress(0.5), 1e-6);
    box.setOpacity(0, true);
    EXPECT_EQ(box.opacity(), half);
    clock.step(180);
    EXPECT_EQ(box.opacity(), 0);
}

}  // namespace
}  // namespace tarvo::ui
