#pragma once

#include "app/cli/window_command.h"

namespace tarvo::cli {

// Hands `tarvo snap`, `swap` and `throw` of the active window to the Tarvo
// running in this session, over the session bus, so the move animates and
// size cycling carries across calls. A command for a given window or
// direction runs here: the bus interface takes neither. No instance, or no
// session bus: none, and the command acts itself.
std::optional<Outcome> forwardToRunningInstance(const WindowCommand& command);

}  // namespace tarvo::cli
