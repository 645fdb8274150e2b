#include "ui/overlay/preview_overlay.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "manual_animation_clock.h"

namespace tarvo::ui {
namespace {

using testing::ManualAnimationClock;

// The offscreen platform's one screen, as the desktop would describe it.
class OneDisplay final : public Displays {
  public:
    std::vector<Display> screens() override { return {display()}; }
    std::optional<Display> mainScreen() override { return display(); }

  private:
    static Display display() {
        const QRect g = QGuiApplication::primaryScreen()->geometry();
        const Rect frame{0, 0, double(g.width()), double(g.height())};
        return {frame, frame};
    }
};

class PreviewOverlayTest : public ::testing::Test {
  protected:
    ManualAnimationClock clock;
    OneDisplay displays;
    bool compositing = true;
    PreviewOverlay overlay{displays, [this] { return compositing; }};
    const double screenHeight = QGuiApplication::primaryScreen()->geometry().height();
};

TEST_F(PreviewOverlayTest, PanelAndBoxLandWhereTheFlippedFramesSay) {
    // Screen space: 100 px up from the bottom, 400 high.
    overlay.setPanelFrame({20, 100, 600, 400});
    EXPECT_EQ(overlay.window().geometry(), QRect(20, int(screenHeight) - 500, 600, 400));
    // Panel-local, from the panel's bottom-left corner.
    overlay.setBoxFrame({10, 20, 100, 50}, false);
    EXPECT_EQ(overlay.window().boxInWindow(), QRectF(10, 400 - 70, 100, 50));
}

TEST_F(PreviewOverlayTest, FadeCompletionComesOnceWhenTheFadeIsOver) {
    overlay.setPanelFrame({0, 0, 400, 300});
    overlay.setBoxOpacity(1, false);
    overlay.orderFront();
    int completions = 0;
    overlay.fadeOut([&] { ++completions; });
    clock.step(170);
    EXPECT_EQ(completions, 0);
    EXPECT_GT(overlay.box().opacity(), 0);
    clock.step(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(overlay.box().opacity(), 0);
    clock.step(500);
    EXPECT_EQ(completions, 1);
}

TEST_F(PreviewOverlayTest, FadeCompletionStillComesOnceWhenALaterChangeTakesTheOpacityOver) {
    overlay.setPanelFrame({0, 0, 400, 300});
    overlay.setBoxOpacity(1, false);
    overlay.orderFront();
    int completions = 0;
    overlay.fadeOut([&] { ++completions; });
    clock.step(60);
    // A new preview begins mid-fade: the box is placed and shown again.
    overlay.setBoxOpacity(0, false);
    overlay.setBoxOpacity(1, true);
    clock.step(120);
    EXPECT_EQ(completions, 1);
    clock.step(500);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(overlay.box().opacity(), 1) << "the completion must not undo the newer change";
}

TEST_F(PreviewOverlayTest, TwoFadesEachCompleteOnce) {
    overlay.setPanelFrame({0, 0, 400, 300});
    overlay.orderFront();
    int first = 0, second = 0;
    overlay.fadeOut([&] { ++first; });
    clock.step(100);
    overlay.fadeOut([&] { ++second; });
    clock.step(80);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    clock.step(100);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(PreviewOverlayLifetimeTest, AFadeOfASurfaceGoneNeverCompletes) {
    ManualAnimationClock clock;
    OneDisplay displays;
    int completions = 0;
    {
        PreviewOverlay overlay(displays, [] { return true; });
        overlay.orderFront();
        overlay.fadeOut([&] { ++completions; });
        clock.step(60);
    }
    clock.step(500);
    EXPECT_EQ(completions, 0);
}

TEST_F(PreviewOverlayTest, WithACompositorTheTranslucentPanelStaysUpWhileTheBoxIsInvisible) {
    overlay.setPanelFrame({0, 0, 400, 300});
    overlay.setBoxFrame({50, 50, 200, 100}, false);
    overlay.setBoxOpacity(0, false);
    overlay.orderFront();
    EXPECT_TRUE(overlay.window().isVisible());
    EXPECT_TRUE(overlay.window().drawsTranslucent());
    EXPECT_TRUE(overlay.window().mask().isEmpty());
    overlay.orderOut();
    EXPECT_FALSE(overlay.window().isVisible());
}

TEST_F(PreviewOverlayTest, WithoutACompositorOnlyTheOutlineIsShownAndOnlyWhileTheBoxIs) {
    compositing = false;
    overlay.setPanelFrame({0, 0, 400, 300});
    overlay.setBoxFrame({50, 50, 200, 100}, false);
    overlay.setBoxOpacity(0, false);
    overlay.orderFront();
    EXPECT_FALSE(overlay.window().isVisible()) << "an invisible box needs no window";

    overlay.setBoxOpacity(1, true);
    EXPECT_TRUE(overlay.window().isVisible());
    EXPECT_FALSE(overlay.window().drawsTranslucent());
    const QRegion shape = overlay.window().mask();
    const QRectF box = overlay.window().boxInWindow();  // (50, 150, 200, 100)
    EXPECT_TRUE(shape.contains(QPoint(int(box.center().x()), int(box.top()) + 1)));
    EXPECT_TRUE(shape.contains(QPoint(int(box.left()) + 1, int(box.center().y()))));
    // Inside the border, one row in stripeEvery is the fill's stripe; the
    // windows under the box show between them.
    int rows = 0, striped = 0;
    for (int y = int(box.top()) + 5; y < int(box.bottom()) - 5; ++y, ++rows) {
        if (shape.contains(QPoint(int(box.center().x()), y))) ++striped;
    }
    EXPECT_GT(striped, 0) << "no fill";
    EXPECT_LE(striped * OverlayWindow::stripeEvery, rows + OverlayWindow::stripeEvery)
        << "the windows under the box show";
    EXPECT_FALSE(shape.contains(QPoint(5, 5)));

    // The box slides: the shape follows it.
    overlay.setBoxFrame({100, 50, 200, 100}, true);
    clock.step(180);
    EXPECT_TRUE(overlay.window().mask().contains(QPoint(101, 200)));
    EXPECT_FALSE(overlay.window().mask().contains(QPoint(51, 200)));

    overlay.fadeOut(nullptr);
    clock.step(180);
    EXPECT_FALSE(overlay.window().isVisible());
}

TEST_F(PreviewOverlayTest, TheLookFollowsACompositorThatStartsOrStopsWhileWeRun) {
    overlay.setPanelFrame({0, 0, 400, 300});
    overlay.setBoxFrame({50, 50, 200, 100}, false);
    overlay.setBoxOpacity(1, false);
    overlay.orderFront();
    EXPECT_TRUE(overlay.window().drawsTranslucent());

    compositing = false;
    overlay.setBoxFrame({60, 50, 200, 100}, false);
    EXPECT_FALSE(overlay.window().drawsTranslucent());
    EXPECT_FALSE(overlay.window().mask().isEmpty());

    compositing = true;
    overlay.orderFront();
    EXPECT_TRUE(overlay.window().drawsTranslucent());
    EXPECT_TRUE(overlay.window().mask().isEmpty());
}

// Whether the desktop really lets clicks through and keeps the focus where
// it was is for the end-to-end test on X; here, that the window asks for it.
TEST_F(PreviewOverlayTest, AsksForNoFocusAndNoInput) {
    const Qt::WindowFlags flags = overlay.window().windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(flags.testFlag(Qt::X11BypassWindowManagerHint));
    EXPECT_TRUE(overlay.window().testAttribute(Qt::WA_ShowWithoutActivating));
}

}  // namespace
}  // namespace tarvo::ui
