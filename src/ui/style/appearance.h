#pragma once

#include <QColor>
#include <QPalette>

class QScrollArea;
class QWidget;

namespace tarvo::lumet {

// The program's windows are dark whatever the desktop's theme: the platform's
// own controls (sliders, toggles, pickers, text fields) are drawn by Qt's
// Fusion style in a palette made of the named colours.

// A named colour laid over the middle of the background, for the places that
// need an opaque colour (palette roles of the platform's controls).
QColor opaqueOverBackground(const QColor& color);
// The dark palette.
QPalette darkPalette();
// Fusion and the dark palette for the whole application; call once, after the
// QApplication exists.
void installAppearance();
// Keeps one window (and everything in it) dark even when the application's
// palette changes with the desktop's theme.
void makeDark(QWidget* window);
// Lets the window's own background show through a scroll area and the
// content it holds; call after QScrollArea::setWidget.
void showBackgroundThrough(QScrollArea* scroll);

}  // namespace tarvo::lumet
