#include "ui/glyphs/glyph_geometry.h"

#include <algorithm>
#include <cmath>

namespace tarvo::glyphs {
namespace {

// The unit vector of a direction; none for a zero vector.
bool unit(const Direction& d, QPointF& u) {
    const double length = std::hypot(d.dx, d.dy);
    if (length == 0 || !std::isfinite(length)) return false;
    u = QPointF(d.dx / length, d.dy / length);
    return true;
}

}  // namespace

GlyphGeometry glyphGeometry(const QRectF& fill, const std::vector<Direction>& directions,
                            double lineWidth) {
    using G = GlyphGeometry;
    GlyphGeometry g;

    std::vector<QPointF> units;
    for (const Direction& d : directions) {
        QPointF u;
        if (unit(d, u)) units.push_back(u);
    }
    QPointF sum(0, 0);
    for (const QPointF& u : units) sum += u;
    g.shift = sum * G::shiftPerDirection;
    g.screen = QRectF(-G::screenWidth / 2, -G::screenHeight / 2, G::screenWidth, G::screenHeight)
                   .translated(g.shift);

    const QPointF centre = g.screen.center();
    for (const QPointF& u : units) {
        const double reach =
            0.5 * (g.screen.width() * std::abs(u.x()) + g.screen.height() * std::abs(u.y())) +
            G::lineGap;
        const QPointF t = centre - reach * u;
        const QPointF a = G::sideLineOffset * u;
        const QPointF side(a.y(), -a.x());
        const QPointF otherSide(-a.y(), a.x());
        const QPointF sideLine = u * G::sideLineLength;
        g.motionLines.emplace_back(t + side, t + side - sideLine);
        g.motionLines.emplace_back(t, t - G::middleLineLength * u);
        g.motionLines.emplace_back(t + otherSide, t + otherSide - sideLine);
    }

    double minX = g.screen.left();
    double minY = g.screen.top();
    double maxX = g.screen.right();
    double maxY = g.screen.bottom();
    for (const QLineF& line : g.motionLines) {
        for (const QPointF& p : {line.p1(), line.p2()}) {
            minX = std::min(minX, p.x());
            minY = std::min(minY, p.y());
            maxX = std::max(maxX, p.x());
            maxY = std::max(maxY, p.y());
        }
    }
    const double grow = lineWidth / 2;
    g.bounds =
        QRectF(minX - grow, minY - grow, (maxX - minX) + lineWidth, (maxY - minY) + lineWidth);

    g.fill = QRectF(g.screen.left() + g.screen.width() * fill.left(),
                    g.screen.top() + g.screen.height() * fill.top(),
                    fill.width() * g.screen.width(), fill.height() * g.screen.height());
    g.fillRadius = std::min({g.fill.height() / 2, g.fill.width() / 2, G::cornerRadius});
    return g;
}

double fitScale(const QRectF& box, const QRectF& bounds) {
    if (bounds.width() <= 0 || bounds.height() <= 0) return 0;
    return std::min(box.width() / bounds.width(), box.height() / bounds.height());
}

}  // namespace tarvo::glyphs
