#include "ui/welcome/symbols.h"

#include <cmath>
#include <numbers>

#include <QPainter>
#include <QPainterPath>

namespace tarvo::ui {

namespace {

void arrowHead(QPainter& p, QPointF tip, double angle, double length) {
    const double spread = 0.5;
    p.drawLine(tip, tip - QPointF(std::cos(angle - spread), std::sin(angle - spread)) * length);
    p.drawLine(tip, tip - QPointF(std::cos(angle + spread), std::sin(angle + spread)) * length);
}

// Each drawn on a 24-unit square.
void draw(QPainter& p, Symbol symbol) {
    switch (symbol) {
        case Symbol::globe:
            p.drawEllipse(QPointF(12, 12), 9, 9);
            p.drawEllipse(QPointF(12, 12), 4, 9);
            p.drawLine(QPointF(3, 12), QPointF(21, 12));
            p.drawLine(QPointF(5, 7.5), QPointF(19, 7.5));
            p.drawLine(QPointF(5, 16.5), QPointF(19, 16.5));
            break;
        case Symbol::accessGranted:
            p.drawEllipse(QPointF(12, 12), 9, 9);
            p.drawPolyline(
                QPolygonF({QPointF(7.5, 12.5), QPointF(10.5, 15.5), QPointF(16.5, 8.5)}));
            break;
        case Symbol::accessMissing: {
            // Four fingers and a thumb over a palm.
            for (int i = 0; i < 4; ++i) {
                const double x = 8 + i * 3;
                p.drawLine(QPointF(x, i == 0 || i == 3 ? 7 : 4.5), QPointF(x, 13));
            }
            p.drawLine(QPointF(5.5, 12), QPointF(7.5, 15));
            QPainterPath palm;
            palm.moveTo(7.5, 13);
            palm.lineTo(7.5, 17);
            palm.quadTo(8, 21, 12, 21);
            palm.quadTo(17, 21, 17, 16);
            palm.lineTo(17, 13);
            p.drawPath(palm);
            break;
        }
        case Symbol::swipe:
            p.drawEllipse(QPointF(7, 8), 2.2, 2.2);
            p.drawEllipse(QPointF(13, 8), 2.2, 2.2);
            p.drawLine(QPointF(4, 16), QPointF(20, 16));
            arrowHead(p, QPointF(20, 16), 0, 4);
            break;
        case Symbol::cycle:
            p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 280 * 16);
            arrowHead(p,
                      QPointF(12 + 8 * std::cos(std::numbers::pi / 6),
                              12 - 8 * std::sin(std::numbers::pi / 6)),
                      -std::numbers::pi / 2 + 0.3, 4);
            break;
        case Symbol::expand:
            p.drawLine(QPointF(5, 19), QPointF(19, 5));
            arrowHead(p, QPointF(19, 5), -std::numbers::pi / 4, 5);
            arrowHead(p, QPointF(5, 19), 3 * std::numbers::pi / 4, 5);
            break;
        case Symbol::toEdge:
            p.drawRoundedRect(QRectF(4, 5, 10, 14), 2, 2);
            p.drawLine(QPointF(10, 12), QPointF(21, 12));
            arrowHead(p, QPointF(21, 12), 0, 4);
            break;
        case Symbol::settings:
            p.drawEllipse(QPointF(12, 12), 3, 3);
            p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
            for (int i = 0; i < 8; ++i) {
                const double a = i * std::numbers::pi / 4;
                const QPointF d(std::cos(a), std::sin(a));
                p.drawLine(QPointF(12, 12) + d * 6.5, QPointF(12, 12) + d * 9.5);
            }
            break;
    }
}

}  // namespace

QPixmap symbolPixmap(Symbol symbol, int size, const QColor& colour, qreal devicePixelRatio) {
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 24.0, size / 24.0);
    QPen pen(colour, 1.7);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    draw(painter, symbol);
    return pixmap;
}

}  // namespace tarvo::ui
