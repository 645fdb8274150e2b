#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <vector>

#include "core/snap_position.h"
#include "ui/glyphs/glyph_geometry.h"

class QPainter;

namespace tarvo::glyphs {

// The line width of every glyph image.
inline constexpr double lineWidth = 9;

// What a glyph shows: the part of the screen taken and the motion.
struct GlyphSpec {
    QRectF fill;
    std::vector<Direction> directions;
};

// The glyph of a snap position: its frame in the unit square at one half,
// and the direction of the swipe that gives it.
GlyphSpec positionGlyph(SnapPosition position);
// The logo: the right half taken, motion to the right (the tray icon and
// the application icon).
GlyphSpec logoGlyph();

// Draws a glyph scaled to fit `box`, centred, undistorted, in one colour with
// round caps and joins. Does nothing on a painter that is not painting.
void draw(QPainter& painter, const QRectF& box, const QRectF& fill,
          const std::vector<Direction>& directions, const QColor& color, double lineWidth);

// A square image of `size` device-independent pixels in `color`, drawn at
// `devicePixelRatio`. The colour stands for the tint a template image takes:
// callers pass the foreground colour of where the glyph is shown.
QImage image(const GlyphSpec& glyph, double size, const QColor& color, double devicePixelRatio = 1);

}  // namespace tarvo::glyphs
