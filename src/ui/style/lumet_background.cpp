#include "ui/style/lumet_background.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "ui/style/colors.h"

namespace tarvo::lumet {

LumetBackground::LumetBackground(QWidget* parent) : QWidget(parent) {}

void LumetBackground::paint(QPainter& painter, const QRectF& rect, double radius) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, colors::bgTop());
    gradient.setColorAt(0.42, colors::bgMid());
    gradient.setColorAt(1, colors::bgBottom());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    if (radius > 0) {
        painter.drawRoundedRect(rect, radius, radius);
    } else {
        painter.drawRect(rect);
    }
    painter.restore();
}

void LumetBackground::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, rect());
}

void strokeInside(QPainter& painter, const QRectF& rect, double radius, const QColor& color) {
    // A one-point pen centred half a point inside the edge covers exactly the
    // outermost point of the shape.
    const QRectF inner = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    const double r =
        std::max(0.0, std::min(radius - 0.5, std::min(inner.width(), inner.height()) / 2));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, 1));
    painter.drawRoundedRect(inner, r, r);
    painter.restore();
}

}  // namespace tarvo::lumet
