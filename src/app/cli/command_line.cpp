#include "app/cli/command_line.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "app/cli/definition.h"
#include "app/version.h"

namespace tarvo::cli {
namespace {

const CLI::App* commandNamed(const CLI::App& app, const std::string& name) {
    for (const CLI::App* sub : commandsOf(app)) {
        if (sub->get_name() == name) return sub;
    }
    return nullptr;
}

int usage(std::ostream& err, const std::string& message, const std::string& command) {
    err << "tarvo: " << message << "\n"
        << "Try 'tarvo " << (command.empty() ? "" : command + " ")
        << "--help' for more information.\n";
    return usageError;
}

// Output that never reached its reader is a failure, as for every tool
// whose output may go to a pipe or a full disk.
int checked(std::ostream& out, std::ostream& err, int status) {
    errno = 0;
    out.flush();
    if (out) return status;
    const int error = errno;
    err << "tarvo: cannot write to standard output";
    if (error != 0) err << ": " << std::strerror(error);
    err << "\n";
    return failure;
}

WindowCommand windowCommand(const CLI::App& command, const Parsed& parsed) {
    WindowCommand c;
    const std::string& name = command.get_name();
    c.action = name == "snap"   ? WindowCommand::Action::snap
               : name == "swap" ? WindowCommand::Action::swap
                                : WindowCommand::Action::throwToDisplay;
    if (!parsed.position.empty()) c.position = parsePosition(parsed.position);
    if (!parsed.direction.empty()) c.direction = parseDirection(parsed.direction);
    if (!parsed.window.empty()) c.window = parseWindowId(parsed.window);
    return c;
}

}  // namespace

int run(const std::vector<std::string>& args, Commands& commands, const Forwarder& forwarder,
        std::ostream& out, std::ostream& err) {
    Parsed parsed;
    const auto app = makeDefinition(parsed);
    // A first word that is no option and no command is a mistyped command;
    // say so rather than that an argument was not expected.
    if (!args.empty() && !args.front().empty() && args.front().front() != '-' &&
        !commandNamed(*app, args.front())) {
        return usage(err, "unknown command '" + args.front() + "'", "");
    }
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app->parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app->help();
        return checked(out, err, success);
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << "\n";
        return checked(out, err, success);
    } catch (const CLI::ParseError& e) {
        const auto chosen = app->get_subcommands();
        return usage(err, e.what(), chosen.empty() ? "" : chosen.front()->get_name());
    }

    const auto chosen = app->get_subcommands();
    if (chosen.empty()) return commands.start();
    const CLI::App& command = *chosen.front();
    const std::string& name = command.get_name();
    if (name == "help") {
        if (parsed.helpTopic.empty()) {
            out << app->help();
        } else if (const CLI::App* topic = commandNamed(*app, parsed.helpTopic)) {
            out << topic->help("tarvo");
        } else {
            return usage(err, "unknown command '" + parsed.helpTopic + "'", "help");
        }
        return checked(out, err, success);
    }
    if (name == "run") return commands.start();
    if (name == "replay") return commands.replay(parsed.replayArgs);
    if (name == "shortcuts") return checked(out, err, commands.shortcuts(parsed.json, out, err));
    if (name == "windows") {
        const int status = commands.windows({parsed.displays}, out, err);
        return checked(out, err, status);
    }

    const WindowCommand request = windowCommand(command, parsed);
    std::optional<Outcome> outcome;
    if (forwarder) outcome = forwarder(request);
    if (!outcome) outcome = commands.window(request);
    if (!outcome->message.empty()) err << "tarvo: " << outcome->message << "\n";
    return outcome->status;
}

}  // namespace tarvo::cli
