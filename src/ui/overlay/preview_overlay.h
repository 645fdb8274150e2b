#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "assist/preview_surface.h"
#include "platform/displays.h"
#include "ui/overlay/box_animation.h"
#include "ui/style/compositor.h"

namespace tarvo::ui {

// The window that shows the preview box. It covers the visible area of one
// display and lets every click and scroll through to the windows beneath (an
// empty input shape). It is an override-redirect window: the window manager
// never places, focuses, decorates or hides it, so it stays where it is put,
// on whichever desktop is current, and never takes the keyboard.
//
// The box is a translucent blue fill inside a border of a light line between
// two dark ones, so one of them stands out on light, dark and busy windows
// alike. With a compositing manager the fill is blended. Without one an X
// window cannot be translucent, so the window is shaped to the border and to
// thin lines across the box (one row in `stripeEvery`): the lines read as a
// fill, and the windows under the box stay in sight between them.
class OverlayWindow final : public QWidget {
  public:
    OverlayWindow(const BoxAnimation& box, std::function<bool()> compositing);

    // Follows the box after a change: repaints, reshapes, and without a
    // compositor leaves the screen while the box is invisible.
    void boxChanged();
    // The window is wanted on screen (between orderFront and orderOut).
    void setOrdered(bool ordered);
    bool isOrdered() const { return ordered_; }
    // Whether the last look was drawn for a compositor (translucent box) or
    // without one (outline only).
    bool drawsTranslucent() const { return translucent_; }
    // The box in this window's coordinates (top-left origin, y down).
    QRectF boxInWindow() const;

    static constexpr double cornerRadius = 12;
    // The border's width: dark, light and dark lines of 1, 2 and 1 pixels.
    static constexpr double outlineWidth = 4;
    // Without a compositor, every `stripeEvery`-th row inside the border is
    // part of the window's shape.
    static constexpr int stripeEvery = 4;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void follow();

    const BoxAnimation& box_;
    std::function<bool()> compositing_;
    bool ordered_ = false;
    bool translucent_ = true;
};

// The snap preview's surface on the desktop: one overlay window, reused by
// every preview, and the box animated over `transitionDuration` seconds with
// an ease-out curve.
//
// `displays` gives the logic's screen space (read at every placement);
// `compositing` answers whether a compositing manager runs, asked at the
// moment of use since one can start or stop while the program runs (tests
// give their own answer). `displays` must outlive the surface.
class PreviewOverlay final : public PreviewSurface {
  public:
    explicit PreviewOverlay(Displays& displays,
                            std::function<bool()> compositing = lumet::compositorRunning);
    ~PreviewOverlay() override;
    PreviewOverlay(const PreviewOverlay&) = delete;
    PreviewOverlay& operator=(const PreviewOverlay&) = delete;

    void setPanelFrame(const Rect& screenFrame) override;
    void setBoxFrame(const Rect& panelFrame, bool animated) override;
    void setBoxOpacity(double opacity, bool animated) override;
    void fadeOut(std::function<void()> completion) override;
    void orderFront() override;
    void orderOut() override;

    // For tests and the gallery.
    OverlayWindow& window() { return *window_; }
    const BoxAnimation& box() const { return box_; }

  private:
    // The box frame as the surface receives it (panel-local, bottom-left
    // origin, y up, in the desktop's pixels) in the window's coordinates.
    QRectF toWindow(const Rect& panelFrame) const;

    Displays& displays_;
    BoxAnimation box_;
    std::unique_ptr<OverlayWindow> window_;
    // The panel's size in the desktop's pixels, for flipping the box.
    double panelHeight_ = 0;
    // Receives the fade completions; they are dropped with it.
    QObject completions_;
};

}  // namespace tarvo::ui
