#pragma once

// Text contrast measured in a rendering, the way a person's eye meets it:
// the colour a text's area mostly shows is its background, and the pixel
// that stands out most from it is the text's own colour (anti-aliased edges
// lie between the two and never stand out more).

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

class QWidget;

namespace tarvo::gallery {

// WCAG 2 relative luminance of an opaque colour, 0 (black) to 1 (white).
double relativeLuminance(const QColor& colour);
// WCAG 2 contrast ratio of two opaque colours, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

struct TextContrast {
    QColor background;
    QColor text;
    double ratio = 1;
};

// The background and text colour of the text inside `area` of `image`;
// a ratio of 1 where the area shows only one colour.
TextContrast measureText(const QImage& image, const QRect& area);

struct TextSample {
    QString text;
    QRect area;  // in the top-level window's coordinates
    bool enabled = true;
};

// Every visible text of a window drawn by a label, a button, a check box or a
// combo box, with the part of the widget its text lies in.
std::vector<TextSample> textsOf(QWidget& window);

}  // namespace tarvo::gallery
