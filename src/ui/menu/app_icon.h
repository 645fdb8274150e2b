#pragma once

#include <QIcon>
#include <QPixmap>

namespace tarvo::menu {

// The application icon (data/icons/org.tarvo.Tarvo.svg, compiled in) at a
// size in device-independent pixels.
QPixmap appIcon(int size, double devicePixelRatio = 1);

// The tray icon: the logo glyph in the light text colour (trays give no tint
// to follow; most panels are dark), at the usual tray sizes.
QIcon trayIcon();

}  // namespace tarvo::menu
