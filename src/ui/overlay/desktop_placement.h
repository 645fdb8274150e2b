#pragma once

#include <QRect>
#include <vector>

#include "core/geometry.h"
#include "platform/displays.h"

namespace tarvo::ui {

// Where a rectangle of the logic's screen space (origin at the primary
// display's bottom-left corner, y up, in the desktop's pixels) lies in Qt's
// global coordinates (origin at the top-left of the desktop, y down, in Qt's
// device-independent pixels).
//
// The logic mirrors y about the primary display's top edge (`displays`, read
// by the caller at the moment of use); Qt and the desktop agree on which
// monitor is primary (both take the monitor the server marks primary, else
// its first). Qt keeps each screen's top-left corner in both pixel systems
// and scales the rest by that screen's device pixel ratio, so the rectangle
// is scaled about the corner of the screen that holds its centre.
QRect qtGlobalRect(const Rect& screenSpace, const std::vector<Display>& displays);

}  // namespace tarvo::ui
