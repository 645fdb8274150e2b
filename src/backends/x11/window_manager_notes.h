#pragma once

namespace tarvo::x11::notes {

// What a window manager does itself when a window is dragged to a screen
// edge, where that fights Tarvo's own drag to an edge (both act on the same
// release): the English text, %1 the window manager's name, %2 what it does,
// %3 its own setting. Printed by the running program at its start.
inline constexpr const char* edgeDragConflict =
    "the window manager (%1) %2 itself, so a window dragged to a screen edge is "
    "arranged twice; turn that off in its settings (%3)";

}  // namespace tarvo::x11::notes
