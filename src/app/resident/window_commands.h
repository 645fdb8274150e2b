#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/snap_position.h"
#include "windows/window_snapper.h"

namespace tarvo {

// The window commands the running program takes from the bus and the
// command line hands to it, and the ones a keyboard shortcut gives (call
// these, so a shortcut acts on the same window): each acts on the window
// `WindowSnapper::commandWindow` names (the active window; while the Snap
// Assist picker has the keyboard, the window it was offered for), closes the
// picker, and animates.
//
// Each answers nothing when the move has started, and `settled` then runs
// once when it is over (see WindowSnapper); otherwise it answers, for a
// person, why nothing moved, and `settled` is not called. A command that
// comes while an earlier move still runs first ends that move at its target.
// Main queue only.
//
// `accepted`, when given, runs once the command is sure to move a window,
// just before the move's own reads and writes: a caller that only waits to
// know the command was taken can be told then.
using Settled = std::function<void()>;
using Accepted = std::function<void()>;

std::optional<std::string> snapActiveWindow(WindowSnapper& snapper, SnapPosition position,
                                            Settled settled, Accepted accepted = nullptr);
// Swaps the window with the one that fills its free side.
std::optional<std::string> swapActiveWindow(WindowSnapper& snapper, Settled settled,
                                            Accepted accepted = nullptr);
// Moves the window to the next monitor to the right (from the rightmost, to
// the leftmost), or with `toRight` false to the left (from the leftmost, to
// the rightmost), keeping its place and size relative to the screen.
std::optional<std::string> throwActiveWindow(WindowSnapper& snapper, Settled settled,
                                             Accepted accepted = nullptr, bool toRight = true);

}  // namespace tarvo
