#pragma once

#include <QRegion>
#include <QSize>

class QWidget;
struct xcb_connection_t;

namespace tarvo::lumet {

// The X connection of the program's windows, or null on any other platform
// (Qt's offscreen platform keeps a native X interface of its own that is not
// the display the windows are on).
xcb_connection_t* xcbConnection();

// Whether a compositing manager runs now. On X11 that is whoever owns the
// _NET_WM_CM_S<screen> selection; it can start or stop while the program
// runs, so ask at the moment of use, never keep the answer. The answer is
// kept up to date by XFixes' notices of that selection, read on the Qt event
// loop: asking sends nothing to the server (after the first time), so it
// may be asked at every painted frame. Platforms other than X11 (Wayland,
// Qt's offscreen platform) composite every window.
bool compositorRunning();

// The rounded rectangle of `size` as a one-bit region: the window shape of a
// rounded panel when nothing composites, so its corners are cut away instead
// of showing black.
QRegion roundedRegion(QSize size, double radius);

// Prepares a top-level widget, before it is first shown, to be a rounded
// panel: with a compositor its background is translucent (the corners show
// what lies below); without one it is shaped by `roundedRegion`, which follows
// later size changes.
void makeRoundedPanel(QWidget* window, double radius, bool compositing);

}  // namespace tarvo::lumet
