#include "backends/x11/input/pinch_translator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tarvo::x11 {
namespace {

xcb_input_fp1616_t fixed(double v) {
    return static_cast<xcb_input_fp1616_t>(std::lround(v * 65536));
}

xcb_input_gesture_pinch_begin_event_t pinchEvent(std::uint16_t type, double scale,
                                                 Point root = {500, 400}, std::uint32_t flags = 0) {
    xcb_input_gesture_pinch_begin_event_t e{};
    e.response_type = XCB_GE_GENERIC;
    e.event_type = type;
    e.scale = fixed(scale);
    e.root_x = fixed(root.x);
    e.root_y = fixed(root.y);
    e.flags = flags;
    return e;
}

constexpr std::uint16_t begin = XCB_INPUT_GESTURE_PINCH_BEGIN,
                        update = XCB_INPUT_GESTURE_PINCH_UPDATE, end = XCB_INPUT_GESTURE_PINCH_END;
constexpr std::uint32_t cancelledFlag = XCB_INPUT_GESTURE_PINCH_EVENT_FLAGS_GESTURE_PINCH_CANCELLED;

TEST(PinchTranslator, APinchBecomesMagnifyGesturesWithTheChangeOfScaleSinceTheLastEvent) {
    struct Step {
        std::uint16_t type;
        double scale;
        std::uint32_t flags;
        std::uint32_t phase;
        double magnification;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases{
        {"spreading to 1.25",
         {{begin, 1.0, 0, GesturePhase::began, 0},
          {update, 1.1, 0, GesturePhase::changed, 0.1},
          {update, 1.25, 0, GesturePhase::changed, 0.15},
          {end, 1.25, 0, GesturePhase::ended, 0}}},
        {"closing, then spreading back a little",
         {{begin, 1.0, 0, GesturePhase::began, 0},
          {update, 0.8, 0, GesturePhase::changed, -0.2},
          {update, 0.9, 0, GesturePhase::changed, 0.1},
          {end, 0.9, 0, GesturePhase::ended, 0}}},
        {"cancelled by the system",
         {{begin, 1.0, 0, GesturePhase::began, 0},
          {update, 1.5, 0, GesturePhase::changed, 0.5},
          {end, 1.5, cancelledFlag, GesturePhase::cancelled, 0}}},
        {"an update without its begin counts from 1",
         {{update, 1.2, 0, GesturePhase::changed, 0.2},
          {update, 1.3, 0, GesturePhase::changed, 0.1},
          {end, 1.3, 0, GesturePhase::ended, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PinchTranslator pinch;
        double sum = 0;
        for (const Step& s : c.steps) {
            const auto e = pinch.translate(pinchEvent(s.type, s.scale, {500, 400}, s.flags), {});
            ASSERT_TRUE(e);
            EXPECT_EQ(e->type, TapEventType::gesture);
            EXPECT_TRUE(e->convertible);
            EXPECT_EQ(e->convertedType, TapEventType::magnify);
            EXPECT_EQ(e->phase, s.phase);
            EXPECT_NEAR(e->magnification, s.magnification, 1e-4);
            sum += e->magnification;
        }
        // What the recogniser sums over a pinch is its final scale minus 1.
        EXPECT_NEAR(sum, c.steps.back().scale - 1, 1e-4);
        EXPECT_FALSE(pinch.inPinch());
    }
}

TEST(PinchTranslator, TheLocationIsInAccessibilitySpace) {
    PinchTranslator pinch;
    const auto e = pinch.translate(pinchEvent(begin, 1, {700.5, 300}), {0, 180});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->location, (Point{700.5, 120}));
}

TEST(PinchTranslator, OtherEventsAreNotPinches) {
    PinchTranslator pinch;
    for (std::uint16_t type : {std::uint16_t{XCB_INPUT_GESTURE_SWIPE_BEGIN},
                               std::uint16_t{XCB_INPUT_RAW_MOTION}, std::uint16_t{0}}) {
        EXPECT_FALSE(pinch.translate(pinchEvent(type, 1.5), {})) << type;
    }
    EXPECT_FALSE(pinch.inPinch());
}

TEST(PinchTranslator, ANewBeginForgetsAnUnfinishedPinch) {
    PinchTranslator pinch;
    ASSERT_TRUE(pinch.translate(pinchEvent(begin, 1), {}));
    ASSERT_TRUE(pinch.translate(pinchEvent(update, 1.6), {}));
    const auto again = pinch.translate(pinchEvent(begin, 1), {});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->magnification, 0);
    const auto next = pinch.translate(pinchEvent(update, 1.05), {});
    ASSERT_TRUE(next);
    EXPECT_NEAR(next->magnification, 0.05, 1e-4);
}

}  // namespace
}  // namespace tarvo::x11
