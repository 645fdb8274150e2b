#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/cli/arguments.h"
#include "core/snap_position.h"

namespace tarvo::cli {

// What `tarvo snap`, `tarvo swap` and `tarvo throw` ask for, parsed and
// checked, ready to run here or to hand to a running instance.
struct WindowCommand {
    enum class Action { snap, swap, throwToDisplay };
    Action action = Action::snap;
    // For snap.
    std::optional<SnapPosition> position;
    // For throw; none: the monitor to the right, else the one to the left.
    std::optional<Direction> direction;
    // None: the active window.
    std::optional<std::uint32_t> window;

    bool operator==(const WindowCommand&) const = default;
};

// How a window command ended: the exit status and, when there is something
// to say, one line for the user (the reason of a failure, or a note such as
// the size an application accepted instead of the one asked for).
struct Outcome {
    int status = 0;
    std::string message;
};

// Hands a window command to a running instance of Tarvo, which then animates
// and remembers the window's size step as a gesture would. Answers the
// instance's outcome, or none when no instance runs (the command then acts
// itself).
using Forwarder = std::function<std::optional<Outcome>(const WindowCommand&)>;

}  // namespace tarvo::cli
