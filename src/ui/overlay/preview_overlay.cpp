#include "ui/overlay/preview_overlay.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "ui/overlay/desktop_placement.h"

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

// Grey at half white, as the desktop's own selection boxes are: it reads on
// light and dark windows alike.
QColor grey(double alpha) {
    return QColor::fromRgbF(0.5, 0.5, 0.5, static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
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
        const QRegion ring = outline(box_.frame(), cornerRadius, outlineWidth);
        // An empty mask would mean no mask at all; an empty box is hidden
        // below instead.
        if (!ring.isEmpty()) setMask(ring);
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
    if (!translucent_) {
        // The shape leaves only the outline: grey edges around a light core,
        // so it reads over light and dark windows alike.
        p.fillRect(rect(), grey(1));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromRgbF(0.9f, 0.9f, 0.9f), 1));
        p.setBrush(Qt::NoBrush);
        const double middle = outlineWidth / 2;
        p.drawRoundedRect(box.adjusted(middle, middle, -middle, -middle), cornerRadius - middle,
                          cornerRadius - middle);
        return;
    }
    const double opacity = box_.opacity();
    if (opacity <= 0) return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(grey(0.35 * opacity), 1));
    p.setBrush(grey(0.18 * opacity));
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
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
