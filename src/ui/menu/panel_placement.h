#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace tarvo::menu {

// Where the menu panel opens, in Qt's global coordinates (y grows downward).
//
// `anchor` is the tray icon's rectangle, or, when the tray cannot tell where
// its icon is, the pointer as an empty rectangle. The panel is centred under
// the anchor with its top 6 below it, and kept 8 inside the left and then the
// right edge of `visible` (the right margin wins when the panel is too wide
// for both). A tray at the bottom of the screen leaves no room below its
// icon: the panel then opens above it, its bottom 6 above the anchor.
QPointF panelOrigin(const QRectF& anchor, const QSizeF& panel, const QRectF& visible);

inline constexpr double panelGap = 6;
inline constexpr double panelMargin = 8;

}  // namespace tarvo::menu
