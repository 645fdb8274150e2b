#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/cli/command_line.h"

namespace tarvo::cli {

// The values a parse fills in.
struct Parsed {
    std::string position;
    std::string window;
    std::string direction;
    bool displays = false;
    bool json = false;
    std::vector<std::string> replayArgs;
    std::string helpTopic;
};

// The whole command line: every command, option and description. The help
// text, the man page and the shell completions are all made from it, so
// they cannot disagree. Options write into `parsed`, which must outlive it.
std::unique_ptr<CLI::App> makeDefinition(Parsed& parsed);

// The commands in the order help lists them.
std::vector<const CLI::App*> commandsOf(const CLI::App& app);

// The one-line summary of the program and of the command-line interface's
// exit statuses, shared by the help and the man page.
extern const char* const programSummary;
extern const char* const exitStatusText;

}  // namespace tarvo::cli
