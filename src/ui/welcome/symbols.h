#pragma once

#include <QColor>
#include <QPixmap>

namespace tarvo::ui {

// The small line symbols of the welcome window, drawn here so they look the
// same on every desktop whatever its icon theme.
enum class Symbol {
    globe,
    accessGranted,  // a check mark in a circle
    accessMissing,  // a raised hand
    swipe,          // two fingers and a stroke
    cycle,          // a circling arrow
    expand,         // arrows out to two corners
    toEdge,         // a window and an arrow to its right
    settings,       // a gear
};

QPixmap symbolPixmap(Symbol symbol, int size, const QColor& colour, qreal devicePixelRatio = 1);

}  // namespace tarvo::ui
