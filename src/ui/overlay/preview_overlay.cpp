#include "ui/overlay/preview_overlay.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "ui/overlay/desktop_placement.h"
#include "ui/style/colors.h"

namespace tarvo::ui {
namespace {

QRegion roundedRegion(const QRectF& rect, double radius) {
    if (rect.width() <= 0 || rect.height() <= 0) return {};
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

// The box's outline: its rounded edge, `width` pixels thick.
QRegion outline(const QRectF& box, double radius, double width) {
    const QRegion outer = roundedRegion(box, radius);
    const QRectF inside = box.adjusted(width, width, -width, -width);
    if (inside.width() <= 0 || inside.height() <= 0) return outer;
    return outer.subtracted(roundedRegion(inside, std::max(0.0, radius - width)));
}

// Without a compositor: the outline and one row in `every` inside it, as
// whole-width rectangles (a few hundred, however large the box).
QRegion stripedShape(const QRectF& box, double radius, double width, int every) {
    QRegion shape = outline(box, radius, width);
    const QRectF inside = box.adjusted(width, width, -width, -width);
    if (inside.width() <= 0 || inside.height() <= 0) return shape;
    const QRegion core = roundedRegion(inside, std::max(0.0, radius - width));
    QRegion rows;
    const int top = static_cast<int>(std::ceil(inside.top()));
    const QRect bounds = core.boundingRect();
    for (int y = top + every / 2; y < static_cast<int>(inside.bottom()); y += every) {
        rows += QRect(bounds.left(), y, bounds.width(), 1);
    }
    return shape.united(rows.intersected(core));
}

// The fill's hue: the selection blue of our own windows.
QColor fill(double alpha) {
    QColor c = lumet::colors::surfaceSelected();
    c.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

QColor dark(double alpha) {
    return QColor::fromRgbF(0.05f, 0.06f, 0.08f, static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
}

QColor light(double alpha) {
    return QColor::fromRgbF(0.96f, 0.97f, 1.0f, static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
}

// The border, from outside in: dark, light, dark; whichever the background
// is, one of them stands out from it.
void paintBorder(QPainter& p, const QRectF& box, double radius, double opacity) {
    p.setBrush(Qt::NoBrush);
    const auto line = [&](double inset, double width, const QColor& colour) {
        const double middle = inset + width / 2;
        p.setPen(QPen(colour, width));
        p.drawRoundedRect(box.adjusted(middle, middle, -middle, -middle),
                          std::max(0.0, radius - middle), std::max(0.0, radius - middle));
    };
    line(0, 1, dark(0.75 * opacity));
    line(1, 2, light(0.95 * opacity));
    line(3, 1, dark(0.45 * opacity));
}

}  // namespace

// ---- OverlayWindow ----

OverlayWindow::OverlayWindow(const BoxAnimation& box, std::function<bool()> compositing)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
      box_(box),
      compositing_(std::move(compositing)) {
    // Chosen before the native window exists: the window gets a visual with
    // an alpha channel, which a compositor blends and which, without one,
    // the outline's shape keeps out of sight.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setFocusPolicy(Qt::NoFocus);
    // WM_WINDOW_ROLE: how scripts, window-manager rules and the end-to-end
    // tests tell the program's windows apart (all share its WM_CLASS).
    setWindowRole(QStringLiteral("preview-overlay"));
}

QRectF OverlayWindow::boxInWindow() const {
    return box_.frame();
}

void OverlayWindow::setOrdered(bool ordered) {
    ordered_ = ordered;
    follow();
    // Other windows may have been raised since the last preview.
    if (ordered_ && isVisible()) raise();
}

void OverlayWindow::boxChanged() {
    follow();
}

void OverlayWindow::follow() {
    translucent_ = compositing_ ? compositing_() : true;
    // Without a compositor the outline shows while the box is visible or
    // on its way to being so.
    const bool visible =
        ordered_ && (translucent_ || box_.opacity() > 0 || box_.targetOpacity() > 0);
    if (translucent_) {
        if (!mask().isEmpty()) clearMask();
    } else {
        const QRegion shape = stripedShape(box_.frame(), cornerRadius, outlineWidth, stripeEvery);
        // An empty mask would mean no mask at all; an empty box is hidden
        // below instead.
        if (!shape.isEmpty() && shape != mask()) setMask(shape);
    }
    const bool hasShape = translucent_ || !mask().isEmpty();
    if (visible && hasShape && !isVisible()) {
        show();
        raise();
    } else if ((!visible || !hasShape) && isVisible()) {
        hide();
    }
    update();
}

void OverlayWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect(), Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QRectF box = box_.frame();
    if (box.isEmpty()) return;
    p.setRenderHint(QPainter::Antialiasing);
    if (!translucent_) {
        // The shape keeps the border and the rows across the box; both are
        // drawn opaque (the stripes take the fill's hue at full strength).
        p.fillRect(rect(), fill(1));
        paintBorder(p, box, cornerRadius, 1);
        return;
    }
    const double opacity = box_.opacity();
    if (opacity <= 0) return;
    p.setPen(Qt::NoPen);
    p.setBrush(fill(0.4 * opacity));
    p.drawRoundedRect(box, cornerRadius, cornerRadius);
    paintBorder(p, box, cornerRadius, opacity);
}

// ---- PreviewOverlay ----

PreviewOverlay::PreviewOverlay(Displays& displays, std::function<bool()> compositing)
    : displays_(displays),
      box_(transitionDuration),
      window_(std::make_unique<OverlayWindow>(box_, std::move(compositing))) {
    box_.setOnChange([this] { window_->boxChanged(); });
}

PreviewOverlay::~PreviewOverlay() {
    box_.setOnChange(nullptr);
}

QRectF PreviewOverlay::toWindow(const Rect& r) const {
    const double ratio = window_->devicePixelRatioF();
    return {r.minX() / ratio, (panelHeight_ - r.maxY()) / ratio, r.width() / ratio,
            r.height() / ratio};
}

void PreviewOverlay::setPanelFrame(const Rect& screenFrame) {
    panelHeight_ = screenFrame.height();
    window_->setGeometry(qtGlobalRect(screenFrame, displays_.screens()));
}

void PreviewOverlay::setBoxFrame(const Rect& panelFrame, bool animated) {
    box_.setFrame(toWindow(panelFrame), animated);
}

void PreviewOverlay::setBoxOpacity(double opacity, bool animated) {
    box_.setOpacity(opacity, animated);
}

void PreviewOverlay::fadeOut(std::function<void()> completion) {
    box_.setOpacity(0, true);
    // The fade's own clock, apart from the box: a later change may take the
    // opacity over, and the completion is still due once, when the fade
    // would have ended. Owned by `completions_`, so it dies with the surface.
    auto* fade = new QVariantAnimation(&completions_);
    fade->setDuration(static_cast<int>(std::lround(transitionDuration * 1000)));
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    QObject::connect(fade, &QAbstractAnimation::finished, &completions_,
                     [completion = std::move(completion)] {
                         if (completion) completion();
                     });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void PreviewOverlay::orderFront() {
    window_->setOrdered(true);
}

void PreviewOverlay::orderOut() {
    window_->setOrdered(false);
}

}  // namespace tarvo::ui
