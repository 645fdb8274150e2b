#include "monitor_fixture.h"

namespace tarvo::testing {
namespace {

using Pinch = MonitorTest;
using P = SnapPosition;

bool send(SwipeMonitor& monitor, const TapEvent& e) {
    return monitor.handlePinch(e);
}

TEST_F(Pinch, ThresholdsAreStrict) {
    struct Case {
        double sum;
        std::optional<SnapPosition> position;
    };
    const std::vector<Case> cases{
        {0.15, std::nullopt},    {-0.15, std::nullopt}, {0.1500001, P::maximize},
        {-0.1500001, P::center}, {0, std::nullopt},
    };
    for (const Case& c : cases) {
        desktop.moveByUser("w1", w1Frame);
        preview.calls.clear();
        // The began event's own change is not counted.
        ASSERT_TRUE(send(monitor, magnify(GesturePhase::began, 0.5)));
        EXPECT_TRUE(send(monitor, magnify(GesturePhase::changed, c.sum)));
        EXPECT_EQ(monitor.magnification(), c.sum);
        const std::optional<Rect> frame =
            c.position ? std::optional<Rect>(c.position->frame(area, 0.5)) : std::nullopt;
        EXPECT_EQ(preview.calls, (std::vector<PreviewCall>{
                                     PreviewCall::begin(area, w1Frame),
                                     PreviewCall::show(frame, std::nullopt),
                                 }))
            << c.sum;
        EXPECT_TRUE(send(monitor, magnify(GesturePhase::ended)));
        EXPECT_EQ(preview.calls.back(), PreviewCall::end());
        scheduler.advance(1);
        EXPECT_EQ(desktop.frame("w1"), frame.value_or(w1Frame)) << c.sum;
        EXPECT_FALSE(monitor.pinch().has_value());
    }
}

TEST_F(Pinch, ComingBackBelowTheThresholdWithdrawsTheTarget) {
    ASSERT_TRUE(send(monitor, magnify(GesturePhase::began)));
    send(monitor, magnify(GesturePhase::changed, 0.2));
    send(monitor, magnify(GesturePhase::changed, -0.1));
    EXPECT_EQ(preview.calls.back(), PreviewCall::show(std::nullopt, std::nullopt));
    send(monitor, magnify(GesturePhase::ended));
    scheduler.advance(1);
    EXPECT_EQ(snapper.animationID(), 0);
}

TEST_F(Pinch, ACancelledPinchMovesNothing) {
    ASSERT_TRUE(send(monitor, magnify(GesturePhase::began)));
    send(monitor, magnify(GesturePhase::changed, 0.5));
    EXPECT_TRUE(send(monitor, magnify(GesturePhase::cancelled)));
    EXPECT_EQ(preview.calls.back(), PreviewCall::end());
    scheduler.advance(1);
    EXPECT_EQ(snapper.animationID(), 0);
    EXPECT_FALSE(monitor.pinch().has_value());
}

TEST_F(Pinch, OffTheApplicationGetsEveryMagnifyEvent) {
    defaults.set("pinch", false);
    for (std::uint32_t phase : {GesturePhase::began, GesturePhase::changed, GesturePhase::ended}) {
        EXPECT_EQ(monitor.handle(magnify(phase, 0.5)), TapDisposition::pass) << phase;
    }
    EXPECT_TRUE(preview.calls.empty());
    EXPECT_EQ(snapper.animationID(), 0);
}

TEST_F(Pinch, OtherPhasesAreSwallowedOnlyWhilePinching) {
    const std::vector<std::uint32_t> others{GesturePhase::none, GesturePhase::stationary,
                                            GesturePhase::mayBegin};
    for (std::uint32_t phase : others) EXPECT_FALSE(send(monitor, magnify(phase))) << phase;
    ASSERT_TRUE(send(monitor, magnify(GesturePhase::began)));
    for (std::uint32_t phase : others) EXPECT_TRUE(send(monitor, magnify(phase))) << phase;
    EXPECT_EQ(monitor.magnification(), 0);
    ASSERT_TRUE(send(monitor, magnify(GesturePhase::ended)));
    for (std::uint32_t phase : others) EXPECT_FALSE(send(monitor, magnify(phase))) << phase;
}

TEST_F(Pinch, APinchInADocumentIsTheApplications) {
    desktop.setPointer(content);
    EXPECT_FALSE(send(monitor, magnify(GesturePhase::began)));
    EXPECT_FALSE(send(monitor, magnify(GesturePhase::changed, 0.5)));
    EXPECT_FALSE(send(monitor, magnify(GesturePhase::ended)));
    EXPECT_TRUE(preview.calls.empty());
}

TEST_F(Pinch, ABeganElsewhereKeepsThePinchInProgress) {
    ASSERT_TRUE(send(monitor, magnify(GesturePhase::began)));
    send(monitor, magnify(GesturePhase::changed, 0.1));
    desktop.setPointer(content);
    EXPECT_FALSE(send(monitor, magnify(GesturePhase::began)));
    EXPECT_EQ(monitor.pinch()->window, w1);
    EXPECT_EQ(monitor.magnification(), 0.1);
}

}  // namespace
}  // namespace tarvo::testing
