#include "ui/overlay/desktop_placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace tarvo::ui {
namespace {

// The screen whose area in the desktop's pixels holds `point`, else the primary.
QScreen* screenAt(QPointF point) {
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        const double ratio = screen->devicePixelRatio();
        const QRectF native(g.topLeft(), QSizeF(g.size()) * ratio);
        if (native.contains(point)) return screen;
    }
    return QGuiApplication::primaryScreen();
}

}  // namespace

QRect qtGlobalRect(const Rect& screenSpace, const std::vector<Display>& displays) {
    const Rect fromTop = ScreenSpace::flip(screenSpace, ScreenSpace::flipHeight(displays));
    QScreen* primary = QGuiApplication::primaryScreen();
    const QPointF origin = primary ? QPointF(primary->geometry().topLeft()) : QPointF();
    const QRectF native(origin + QPointF(fromTop.minX(), fromTop.minY()),
                        QSizeF(fromTop.width(), fromTop.height()));
    QScreen* screen = screenAt(native.center());
    if (!screen) return native.toRect();
    const double ratio = screen->devicePixelRatio();
    const QPointF corner = screen->geometry().topLeft();
    const QRectF logical(corner + (native.topLeft() - corner) / ratio, native.size() / ratio);
    return logical.toAlignedRect();
}

}  // namespace tarvo::ui
