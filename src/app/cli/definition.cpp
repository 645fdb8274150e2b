#include "app/cli/definition.h"

#include "app/cli/arguments.h"
#include "app/version.h"

namespace tarvo::cli {
namespace {

std::string positionList() {
    std::string list;
    for (SnapPosition p : SnapPosition::allCases) {
        if (!list.empty()) list += ", ";
        list += kebabName(p);
    }
    return list;
}

// Checks a word as the command runs it, so the error names the word.
CLI::Validator positionCheck() {
    return CLI::Validator(
        [](std::string& word) -> std::string {
            if (parsePosition(word)) return {};
            return "unknown position '" + word + "' (expected one of: " + positionList() + ")";
        },
        "POSITION");
}

CLI::Validator windowCheck() {
    return CLI::Validator(
        [](std::string& word) -> std::string {
            if (parseWindowId(word)) return {};
            return "'" + word +
                   "' is not a window id (decimal, or hexadecimal with 0x, as tarvo windows, "
                   "wmctrl and xdotool print it)";
        },
        "ID");
}

CLI::Validator directionCheck() {
    return CLI::Validator(
        [](std::string& word) -> std::string {
            if (parseDirection(word)) return {};
            return "unknown direction '" + word + "' (expected left or right)";
        },
        "DIRECTION");
}

constexpr const char* windowHelp =
    "The window to act on, by its X window id: hexadecimal with 0x as tarvo windows and "
    "wmctrl -l print it, or decimal as xdotool prints it. Default: the active window.";

}  // namespace

const char* const programSummary =
    "Arrange windows on the X11 desktop: snap a window to a half, a corner or the whole "
    "screen, swap two windows, or move a window to the next monitor.";

const char* const exitStatusText =
    "0 when the command did what was asked (a window command: the window is at its target, or "
    "at the nearest size its application accepts, which is then said on standard error); "
    "1 when it could not (no X display, no EWMH window manager, no such window, the window did "
    "not end where it was sent, a failed write to standard output); "
    "2 when the command line is wrong.";

std::unique_ptr<CLI::App> makeDefinition(Parsed& parsed) {
    auto app = std::make_unique<CLI::App>(programSummary, "tarvo");
    app->set_help_flag("-h,--help", "Print this help and exit");
    app->set_version_flag("--version", std::string("tarvo ") + tarvo::version,
                          "Print the version and exit");
    app->require_subcommand(0, 1);

    app->add_subcommand(
        "run",
        "Start Tarvo in this X session (tray icon, gestures, the bus interface), or "
        "open the settings of the one already running");

    auto* snap = app->add_subcommand(
        "snap", "Snap a window to a position of its monitor's usable area, without animation");
    snap->add_option("POSITION", parsed.position,
                     "Where the window goes: " + positionList() +
                         ". Camel case (topLeft) works too, in any letter case.")
        ->required()
        ->check(positionCheck());
    snap->add_option("-w,--window", parsed.window, windowHelp)->check(windowCheck());

    auto* swap = app->add_subcommand(
        "swap",
        "Swap a window that fills one side of its monitor with the window that fills the other "
        "side, as a swipe toward that side does");
    swap->add_option("-w,--window", parsed.window, windowHelp)->check(windowCheck());

    auto* toss = app->add_subcommand(
        "throw",
        "Move a window to the neighbouring monitor, keeping its place and size relative to the "
        "usable area, as a long swipe does");
    toss->add_option("DIRECTION", parsed.direction,
                     "left or right. Default: the monitor to the right, or to the left when there "
                     "is none to the right.")
        ->check(directionCheck());
    toss->add_option("-w,--window", parsed.window, windowHelp)->check(windowCheck());

    auto* windows = app->add_subcommand(
        "windows",
        "List the normal windows, minimized ones included, one JSON object per line, in "
        "root-window coordinates (the ones xdotool and wmctrl use); docs/command-line.md "
        "describes every field");
    windows->add_flag("-d,--displays", parsed.displays,
                      "Also list each monitor with its frame and the usable area Tarvo snaps in");

    auto* shortcuts = app->add_subcommand(
        "shortcuts",
        "List the keyboard shortcuts of every action as the settings have them (none for one "
        "that was cleared); docs/shortcuts.md lists the defaults");
    shortcuts->add_flag("--json", parsed.json,
                        "One JSON object per line: action, shortcut (null when cleared), default, "
                        "and whether the shortcuts are on");

    auto* replay = app->add_subcommand(
        "replay",
        "Run a scenario on the simulated desktop and print what happens, one JSON line per "
        "observation (docs/replay.md)");
    replay->add_option("FILE", parsed.replayArgs, "The scenario; - reads standard input");

    auto* help = app->add_subcommand("help", "Print the help of tarvo or of one command");
    help->add_option("COMMAND", parsed.helpTopic, "The command to describe");

    // Set last: a command made after it would take the program's footer,
    // whose first sentence is about running tarvo without one.
    const std::string exitStatus = std::string("Exit status: ") + exitStatusText;
    for (CLI::App* command : app->get_subcommands([](const CLI::App*) { return true; })) {
        command->footer(exitStatus);
    }
    app->footer("Without a command, tarvo does what tarvo run does.\n\n" + exitStatus);
    return app;
}

std::vector<const CLI::App*> commandsOf(const CLI::App& app) {
    std::vector<const CLI::App*> list;
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
        list.push_back(sub);
    }
    return list;
}

}  // namespace tarvo::cli
