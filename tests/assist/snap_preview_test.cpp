#include <memory>

#include "assist/snap_preview.h"
#include "assist_fixture.h"

namespace tarvo::testing {
namespace {

using Kind = PreviewCall::Kind;

PreviewCall panel(Rect frame) {
    return {.kind = Kind::panelFrame, .frame = frame};
}
PreviewCall box(Rect frame, bool animated) {
    return {.kind = Kind::boxFrame, .frame = frame, .animated = animated};
}
PreviewCall opacity(double value, bool animated) {
    return {.kind = Kind::boxOpacity, .opacity = value, .animated = animated};
}
const PreviewCall fadeOut{.kind = Kind::fadeOut};
const PreviewCall orderFront{.kind = Kind::orderFront};
const PreviewCall orderOut{.kind = Kind::orderOut};

// The panel covers the visible area at screen (0, 0, 1440, 875), so a frame's
// panel-local box is its screen-space flip: y' = 900 - maxY.
class Preview : public AssistDesktopTest {
  protected:
    const Rect window{100, 100, 600, 400};
    const Rect windowBox{100, 400, 600, 400};
    const Rect leftBox{0, 0, 720, 875};
    const Rect rightBox{720, 0, 720, 875};

    void beginFresh() {
        preview.begin(area, window);
        surface.clearCalls();
    }

    CountingHaptics haptics;
    RecordingPreviewSurface surface{scheduler};
    SnapPreview preview{snapper, desktop, defaults, haptics, surface};
};

TEST_F(Preview, BeginPutsTheInvisibleBoxOnTheWindowAndShowsThePanel) {
    preview.begin(area, window);
    EXPECT_EQ(surface.calls(),
              (std::vector<PreviewCall>{panel({0, 0, 1440, 875}), box(windowBox, false),
                                        opacity(0, false), orderFront}));
    EXPECT_EQ(preview.generation(), 1);
    EXPECT_EQ(preview.shown(), std::nullopt);
}

TEST_F(Preview, TargetSlidesInAndOutAndTheSameTargetAgainChangesNothing) {
    beginFresh();
    preview.show(leftHalf, std::nullopt);
    EXPECT_EQ(surface.calls(), (std::vector<PreviewCall>{box(leftBox, true), opacity(1, true)}));
    EXPECT_EQ(haptics.ticks, 1);

    surface.clearCalls();
    preview.show(leftHalf, std::nullopt);
    preview.show(leftHalf, area);
    EXPECT_TRUE(surface.calls().empty()) << "the slide is not restarted";
    EXPECT_EQ(haptics.ticks, 1);

    preview.show(rightHalf, area);
    EXPECT_EQ(surface.calls(), (std::vector<PreviewCall>{box(rightBox, true), opacity(1, true)}))
        << "the area it is already on does not move the panel";
    EXPECT_EQ(haptics.ticks, 2);

    surface.clearCalls();
    preview.show(std::nullopt, std::nullopt);
    EXPECT_EQ(surface.calls(), (std::vector<PreviewCall>{box(windowBox, true), opacity(0, true)}))
        << "back onto the window, fading";
    EXPECT_EQ(haptics.ticks, 2);
}

TEST_F(Preview, NoTargetRightAfterBeginDoesNothingNotEvenTheArea) {
    beginFresh();
    const Rect elsewhere{1440, -150, 1920, 1050};
    preview.show(std::nullopt, elsewhere);
    EXPECT_TRUE(surface.calls().empty());
    EXPECT_EQ(preview.area(), area);
    EXPECT_EQ(haptics.ticks, 0);
}

TEST_F(Preview, HapticsTickOnEveryChangeToADifferentTargetWhileSwitchedOn) {
    const Rect top{0, 25, 1440, 437.5};
    // Each step: the target shown, and whether it ticks with haptics on.
    const std::vector<std::pair<std::optional<Rect>, bool>> steps{
        {leftHalf, true},      {leftHalf, false},     {rightHalf, true}, {std::nullopt, false},
        {rightHalf, true},     {leftHalf, true},      {top, true},       {leftHalf, true},
        {std::nullopt, false}, {std::nullopt, false}, {leftHalf, true},
    };
    for (const bool on : {true, false}) {
        defaults.set(Feature(Feature::haptics).rawValue(), on);
        preview.begin(area, window);
        haptics.ticks = 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const int before = haptics.ticks;
            preview.show(steps[i].first, std::nullopt);
            EXPECT_EQ(haptics.ticks - before, on && steps[i].second ? 1 : 0)
                << "haptics " << on << ", step " << i;
        }
    }
}

TEST_F(Preview, HapticsSettingIsReadAtEachChange) {
    preview.begin(area, window);
    preview.show(leftHalf, std::nullopt);
    defaults.set(Feature(Feature::haptics).rawValue(), false);
    preview.show(rightHalf, std::nullopt);
    defaults.removeObject(Feature(Feature::haptics).rawValue());
    preview.show(leftHalf, std::nullopt);
    EXPECT_EQ(haptics.ticks, 2);
}

TEST_F(Preview, ANewAreaMovesThePanelAndTheBoxAppearsThereFromNothing) {
    desktop.setDisplays(
        {{{0, 0, 1440, 900}, {0, 0, 1440, 875}}, {{1440, 0, 1920, 1080}, {1440, 0, 1920, 1050}}});
    const Rect otherArea{1440, -150, 1920, 1050};  // accessibility space
    const Rect otherLeft{1440, -150, 960, 1050};
    const Rect otherLeftBox{0, 0, 960, 1050};  // local to the panel at screen x 1440

    beginFresh();
    preview.show(leftHalf, std::nullopt);
    surface.clearCalls();
    preview.show(otherLeft, otherArea);
    EXPECT_EQ(surface.calls(), (std::vector<PreviewCall>{
                                   panel({1440, 0, 1920, 1050}), box(otherLeftBox, false),
                                   opacity(0, false), box(otherLeftBox, true), opacity(1, true)}));
    EXPECT_EQ(preview.area(), otherArea);

    // Back on the first display with no target: the box reappears on the
    // window there, invisible, and stays invisible.
    surface.clearCalls();
    preview.show(std::nullopt, area);
    EXPECT_EQ(surface.calls(), (std::vector<PreviewCall>{panel({0, 0, 1440, 875}),
                                                         box(windowBox, false), opacity(0, false),
                                                         box(windowBox, true), opacity(0, true)}));
    EXPECT_EQ(haptics.ticks, 2);
}

TEST_F(Preview, ReducedMotionJumpsTheBoxButStillFades) {
    desktop.setReduceMotion(true);
    beginFresh();
    preview.show(leftHalf, std::nullopt);
    preview.show(std::nullopt, std::nullopt);
    preview.end();
    EXPECT_EQ(surface.calls(),
              (std::vector<PreviewCall>{box(leftBox, false), opacity(1, true),
                                        box(windowBox, false), opacity(0, true), fadeOut}));
}

TEST_F(Preview, EndFadesTheBoxWhereItIsAndHidesThePanelAfterTheFade) {
    beginFresh();
    preview.show(leftHalf, std::nullopt);
    surface.clearCalls();
    preview.end();
    EXPECT_EQ(surface.calls(), (std::vector<PreviewCall>{fadeOut}));
    EXPECT_EQ(preview.shown(), std::nullopt);
    EXPECT_EQ(surface.boxFrame(), leftBox) << "the box fades where it is";

    scheduler.advance(PreviewSurface::transitionDuration - 0.001);
    EXPECT_TRUE(surface.isOnScreen());
    scheduler.advance(0.002);
    EXPECT_FALSE(surface.isOnScreen());
    EXPECT_EQ(surface.calls().back(), orderOut);
}

TEST_F(Preview, BeginDuringTheFadeKeepsThePanelUpAndWorks) {
    beginFresh();
    preview.show(leftHalf, std::nullopt);
    preview.end();
    scheduler.advance(0.1);
    preview.begin(area, window);
    scheduler.advance(0.1);  // the first fade has completed meanwhile
    EXPECT_EQ(surface.pendingFades(), 0);
    EXPECT_TRUE(surface.isOnScreen());
    for (const PreviewCall& call : surface.calls()) EXPECT_NE(call, orderOut);

    surface.clearCalls();
    preview.show(rightHalf, std::nullopt);
    EXPECT_EQ(surface.calls(), (std::vector<PreviewCall>{box(rightBox, true), opacity(1, true)}));
    EXPECT_EQ(haptics.ticks, 2);

    preview.end();
    scheduler.advance(1);
    EXPECT_FALSE(surface.isOnScreen());
}

TEST_F(Preview, AFadeFinishingAfterThePreviewIsGoneDoesNothing) {
    auto gone = std::make_unique<SnapPreview>(snapper, desktop, defaults, haptics, surface);
    gone->begin(area, window);
    gone->end();
    gone.reset();
    surface.clearCalls();
    scheduler.advance(1);
    EXPECT_EQ(surface.pendingFades(), 0) << "the fade did complete";
    EXPECT_TRUE(surface.calls().empty());
    EXPECT_TRUE(surface.isOnScreen());
}

}  // namespace
}  // namespace tarvo::testing
