#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <vector>

namespace tarvo::glyphs {

// A direction of motion in glyph space (y grows downward). Only its
// direction counts; a zero vector counts for nothing.
struct Direction {
    double dx = 0;
    double dy = 0;
};

// Everything a glyph is made of, in glyph units before scaling: a rounded
// screen outline that leans 8 units toward the motion, the part of it to
// fill, and three motion lines trailing behind it per direction.
struct GlyphGeometry {
    static constexpr double screenWidth = 56;
    static constexpr double screenHeight = 52;
    static constexpr double cornerRadius = 9;
    static constexpr double shiftPerDirection = 8;
    static constexpr double lineGap = 8;
    static constexpr double sideLineLength = 12;
    static constexpr double sideLineOffset = 12;
    static constexpr double middleLineLength = 16;

    QPointF shift;
    QRectF screen;
    // Per direction: the side line, the middle line, the other side line,
    // each from its start point backwards against the motion.
    std::vector<QLineF> motionLines;
    // The screen and every line end, grown by half the line width.
    QRectF bounds;
    QRectF fill;
    double fillRadius = 0;
};

// The geometry of a glyph with `fill` (unit square, y downward) taken and
// motion in `directions`.
GlyphGeometry glyphGeometry(const QRectF& fill, const std::vector<Direction>& directions,
                            double lineWidth);

// The uniform scale that fits `bounds` into `box`.
double fitScale(const QRectF& box, const QRectF& bounds);

}  // namespace tarvo::glyphs
