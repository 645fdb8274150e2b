#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/cli/window_command.h"

namespace tarvo::cli {

// Exit statuses of every command.
inline constexpr int success = 0;
inline constexpr int failure = 1;     // the command could not do what was asked
inline constexpr int usageError = 2;  // the command line itself is wrong

struct WindowsOptions {
    bool displays = false;
    bool operator==(const WindowsOptions&) const = default;
};

// What the parsed command line runs. The real desktop's commands implement
// it; the argument tests record the calls.
class Commands {
  public:
    virtual ~Commands() = default;
    // `tarvo` with no command, and `tarvo run`: starts Tarvo in this session,
    // or opens the settings of the one already running.
    virtual int start() = 0;
    // `tarvo replay` with its arguments as given: the scenario runner checks
    // them and answers its own exit status.
    virtual int replay(const std::vector<std::string>& args) = 0;
    virtual Outcome window(const WindowCommand& command) = 0;
    // Writes the listing to `out` and problems to `err`.
    virtual int windows(const WindowsOptions& options, std::ostream& out, std::ostream& err) = 0;
    // `tarvo shortcuts`: the keyboard shortcuts the settings hold.
    virtual int shortcuts(bool json, std::ostream& out, std::ostream& err) = 0;
};

// Parses `args` (the words after the program name) and runs the command.
// Help and version go to `out` with status 0; usage errors name the word at
// fault on `err` with status 2; a failed write to `out` is a failure. A
// window command goes to `forwarder` first, when there is one, and runs
// here only when no instance took it.
int run(const std::vector<std::string>& args, Commands& commands, const Forwarder& forwarder,
        std::ostream& out, std::ostream& err);

}  // namespace tarvo::cli
