// The snap preview's box over a desktop: the translucent box a compositor
// blends, and the outline shown when nothing composites.

#include <QLinearGradient>
#include <QPainter>

#include "gallery.h"
#include "ui/overlay/preview_overlay.h"

namespace {

// A display of the scene's size.
class SceneDisplay final : public tarvo::Displays {
  public:
    explicit SceneDisplay(QSize size) : size_(size) {}
    std::vector<tarvo::Display> screens() override { return {display()}; }
    std::optional<tarvo::Display> mainScreen() override { return display(); }

  private:
    tarvo::Display display() const {
        const tarvo::Rect frame{0, 0, double(size_.width()), double(size_.height())};
        return {frame, frame};
    }
    QSize size_;
};

// Another application's window, drawn plainly: what the box lies over.
void drawWindow(QPainter& p, const QRectF& frame, const QColor& body) {
    p.setPen(QColor(0, 0, 0, 60));
    p.setBrush(body);
    p.drawRoundedRect(frame, 6, 6);
    p.setBrush(body.darker(115));
    p.drawRoundedRect(QRectF(frame.left(), frame.top(), frame.width(), 28), 6, 6);
    p.setPen(body.darker(150));
    for (int line = 0; line < 8; ++line) {
        const double y = frame.top() + 52 + line * 22;
        if (y > frame.bottom() - 16) break;
        p.drawLine(QPointF(frame.left() + 20, y), QPointF(frame.right() - 20 - (line % 3) * 40, y));
    }
}

// A desktop with two windows and the overlay on top of them, the box on the
// left half where a swipe to the left would put the front window.
class OverlayScene final : public QWidget {
  public:
    explicit OverlayScene(bool compositing)
        : displays_(size()), overlay_(displays_, [compositing] { return compositing; }) {
        setFixedSize(size());
        overlay_.setPanelFrame({0, 0, double(width()), double(height())});
        overlay_.setBoxFrame({8, 8, width() / 2.0 - 16, height() - 16.0}, false);
        overlay_.setBoxOpacity(1, false);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, width(), height());
        sky.setColorAt(0, QColor(58, 92, 128));
        sky.setColorAt(1, QColor(124, 86, 112));
        p.fillRect(rect(), sky);
        drawWindow(p, QRectF(300, 150, 360, 260), QColor(236, 236, 232));
        drawWindow(p, QRectF(150, 70, 380, 240), QColor(250, 250, 250));
        // What the compositor makes of the overlay's window, or without one
        // the X server, which shows only the window's shape.
        const QRegion shape = overlay_.window().mask();
        if (!shape.isEmpty()) p.setClipRegion(shape);
        p.drawPixmap(0, 0, overlay_.window().grab());
    }

  private:
    static QSize size() { return {720, 450}; }

    SceneDisplay displays_;
    tarvo::ui::PreviewOverlay overlay_;
};

}  // namespace

TARVO_GALLERY_SCENES(overlayScenes) {
    gallery.add(QStringLiteral("overlay-target"), [](const tarvo::gallery::Context&) {
        tarvo::gallery::Shot shot;
        shot.widget = std::make_unique<OverlayScene>(true);
        return shot;
    });
    gallery.add(QStringLiteral("overlay-target-without-compositor"),
                [](const tarvo::gallery::Context&) {
                    tarvo::gallery::Shot shot;
                    shot.widget = std::make_unique<OverlayScene>(false);
                    return shot;
                });
}
