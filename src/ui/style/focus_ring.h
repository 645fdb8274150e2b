#pragma once

#include <QKeyEvent>
#include <QPainter>
#include <QRectF>
#include <QWidget>
#include <vector>

namespace tarvo::lumet {

// The ring a control that has the keyboard draws inside its edge: a light
// line that reads on every surface of the design system.
void paintFocusRing(QPainter& painter, const QRectF& rect, double radius);

// The widget of `among` that an arrow key moves the keyboard to from `from`:
// the nearest whose centre lies in the arrow's direction (rows before
// columns for up and down, columns before rows for left and right); null
// when there is none that way or `key` is no arrow.
QWidget* neighbourFor(const std::vector<QWidget*>& among, const QWidget* from, int key);

// For a tile's keyPressEvent: an arrow moves the keyboard to the neighbour
// among `among` (answers true), Return and Enter press `button` (true);
// anything else is left to the caller (false).
template <typename Button>
bool handleTileKey(Button* button, const std::vector<QWidget*>& among, QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            button->click();
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (QWidget* next = neighbourFor(among, button, event->key())) {
                next->setFocus(Qt::TabFocusReason);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace tarvo::lumet

namespace tarvo::lumet {

// Makes a slider or a combo box take the mouse wheel only while it has the
// keyboard; otherwise the wheel goes on to what holds it, so scrolling a
// form over a control scrolls the form instead of changing a setting.
void takeWheelOnlyWhenFocused(QWidget* control);

}  // namespace tarvo::lumet
