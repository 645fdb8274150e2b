#pragma once

#include <chrono>
#include <string>

namespace tarvo::bus {

// A window command for the running program: what `tarvo snap`, `swap` and
// `throw` hand over when one runs, so size cycling carries across calls.
struct Request {
    enum class Action { snap, swap, throwToDisplay, showSettings };
    Action action = Action::snap;
    // For `snap`: the position's code name ("left", "topRight", ...).
    std::string position;
};

struct Outcome {
    enum class Kind {
        // No Tarvo runs in this session (or there is no session bus): act alone.
        noInstance,
        // The running one did it.
        done,
        // The running one answered with an error, or did not answer in time;
        // `message` says what happened, for a person.
        failed,
    };
    Kind kind = Kind::noInstance;
    std::string message;
    // The D-Bus error name when the running one refused (empty otherwise).
    std::string errorName;
};

// Calls the running program over the session bus ($DBUS_SESSION_BUS_ADDRESS)
// and waits at most `timeout` for its answer. Never starts a program: a bus
// that would activate one for the name is told not to.
Outcome forwardToRunning(const Request& request,
                         std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace tarvo::bus
