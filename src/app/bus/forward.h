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

// How long a window command waits for the running program. The program
// answers as soon as the move has started, but first it reads where the
// window is: a read after its own earlier writes waits for the window
// manager's word that they are applied, a wait the program bounds itself (5 s,
// against a window manager that is stuck), and on a loaded machine its queue
// may hold other work first. A program that is only busy answers within its
// own bounds, so the command waits them out rather than report a failure for
// a snap that happens anyway (and that a second try would cycle to the next
// size); only a program that has stopped answering is given up on, after the
// session bus's own default for a reply.
inline constexpr std::chrono::milliseconds answerTimeout{25000};

// Calls the running program over the session bus ($DBUS_SESSION_BUS_ADDRESS)
// and waits at most `timeout` for its answer. Never starts a program: a bus
// that would activate one for the name is told not to. The bus client writes
// without sparing the process SIGPIPE: a caller ignores that signal, as
// main() does, to learn of a bus that goes away from the outcome.
Outcome forwardToRunning(const Request& request, std::chrono::milliseconds timeout = answerTimeout);

}  // namespace tarvo::bus
