#include "app/cli/bus_forwarder.h"

#include "app/bus/forward.h"
#include "app/cli/command_line.h"

namespace tarvo::cli {

std::optional<Outcome> forwardToRunningInstance(const WindowCommand& command) {
    if (command.window || command.direction) return std::nullopt;
    bus::Request request;
    switch (command.action) {
        case WindowCommand::Action::snap:
            if (!command.position) return std::nullopt;
            request.action = bus::Request::Action::snap;
            request.position = std::string(command.position->name());
            break;
        case WindowCommand::Action::swap:
            request.action = bus::Request::Action::swap;
            break;
        case WindowCommand::Action::throwToDisplay:
            request.action = bus::Request::Action::throwToDisplay;
            break;
    }
    const bus::Outcome outcome = bus::forwardToRunning(request);
    switch (outcome.kind) {
        case bus::Outcome::Kind::noInstance:
            return std::nullopt;
        case bus::Outcome::Kind::done:
            return Outcome{success, {}};
        case bus::Outcome::Kind::failed:
            break;
    }
    return Outcome{failure, outcome.message};
}

}  // namespace tarvo::cli
