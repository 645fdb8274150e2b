#include "ui/glyphs/glyph.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace tarvo::glyphs {

GlyphSpec positionGlyph(SnapPosition position) {
    const Rect f = position.frame(Rect(0, 0, 1, 1), 0.5);
    GlyphSpec spec{QRectF(f.origin.x, f.origin.y, f.size.width, f.size.height), {}};
    switch (position) {
        case SnapPosition::left:
            spec.directions = {{-1, 0}};
            break;
        case SnapPosition::right:
            spec.directions = {{1, 0}};
            break;
        case SnapPosition::top:
            spec.directions = {{0, -1}};
            break;
        case SnapPosition::bottom:
            spec.directions = {{0, 1}};
            break;
        case SnapPosition::topLeft:
            spec.directions = {{-1, -1}};
            break;
        case SnapPosition::topRight:
            spec.directions = {{1, -1}};
            break;
        case SnapPosition::bottomLeft:
            spec.directions = {{-1, 1}};
            break;
        case SnapPosition::bottomRight:
            spec.directions = {{1, 1}};
            break;
        case SnapPosition::maximize:
            spec.directions = {{0, -1}};
            break;
        case SnapPosition::center:
            spec.directions = {{1, 0}, {-1, 0}};
            break;
    }
    return spec;
}

GlyphSpec logoGlyph() {
    return {QRectF(0.5, 0, 0.5, 1), {{1, 0}}};
}

void draw(QPainter& painter, const QRectF& box, const QRectF& fill,
          const std::vector<Direction>& directions, const QColor& color, double width) {
    if (!painter.isActive()) return;
    const GlyphGeometry g = glyphGeometry(fill, directions, width);
    const double k = fitScale(box, g.bounds);
    if (k <= 0 || !std::isfinite(k)) return;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center());
    painter.scale(k, k);
    painter.translate(-g.bounds.center());
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);

    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(g.screen, GlyphGeometry::cornerRadius, GlyphGeometry::cornerRadius);
    // Filled and stroked at once: the fill swells by half a line beyond its
    // rectangle and merges with the outline where they meet.
    painter.setBrush(color);
    painter.drawRoundedRect(g.fill, g.fillRadius, g.fillRadius);

    QPainterPath lines;
    for (const QLineF& line : g.motionLines) {
        lines.moveTo(line.p1());
        lines.lineTo(line.p2());
    }
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(lines);
    painter.restore();
}

QImage image(const GlyphSpec& glyph, double size, const QColor& color, double devicePixelRatio) {
    const int pixels = static_cast<int>(std::ceil(size * devicePixelRatio));
    QImage result(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(devicePixelRatio);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    draw(painter, QRectF(0, 0, size, size), glyph.fill, glyph.directions, color, lineWidth);
    return result;
}

}  // namespace tarvo::glyphs
