#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <streambuf>

#include "app/cli/arguments.h"
#include "app/cli/command_line.h"
#include "app/version.h"
#include "support/broken_pipes.h"

namespace tarvo::cli {
namespace {

// Records what the parsed command line asked for.
class RecordingCommands final : public Commands {
  public:
    int start() override {
        calls.push_back("start");
        return 0;
    }
    int replay(const std::vector<std::string>& args) override {
        calls.push_back("replay");
        replayArgs = args;
        return 0;
    }
    Outcome window(const WindowCommand& command) override {
        calls.push_back("window");
        windowCommand = command;
        return windowOutcome;
    }
    int shortcuts(bool json, std::ostream& out, std::ostream&) override {
        calls.push_back(json ? "shortcuts --json" : "shortcuts");
        out << listing;
        return 0;
    }
    int windows(const WindowsOptions& options, std::ostream& out, std::ostream&) override {
        calls.push_back(options.displays ? "windows --displays" : "windows");
        out << listing;
        return 0;
    }

    std::vector<std::string> calls;
    std::vector<std::string> replayArgs;
    std::optional<WindowCommand> windowCommand;
    Outcome windowOutcome{0, {}};
    std::string listing = "{\"id\":\"0x00000001\"}\n";
};

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result runWith(const std::vector<std::string>& args, RecordingCommands& commands,
               const Forwarder& forwarder = {}) {
    std::ostringstream out, err;
    const int status = run(args, commands, forwarder, out, err);
    return {status, out.str(), err.str()};
}

struct Case {
    std::vector<std::string> args;
    int status;
    // Text that must appear on standard output / standard error ("" for
    // none expected, which is then checked to be empty).
    std::string out;
    std::string err;
    std::vector<std::string> calls;
};

std::string joined(const std::vector<std::string>& args) {
    std::string s;
    for (const auto& a : args) s += (s.empty() ? "" : " ") + a;
    return "tarvo " + s;
}

TEST(CommandLine, FollowsTheConventionsOfCommandLineTools) {
    const std::string version = std::string("tarvo ") + tarvo::version + "\n";
    const std::vector<Case> cases = {
        // Help on standard output, status 0, for the program and every command.
        {{"--help"}, 0, "Usage: tarvo", "", {}},
        {{"-h"}, 0, "Usage: tarvo", "", {}},
        {{"help"}, 0, "Usage: tarvo", "", {}},
        {{"help", "snap"}, 0, "Usage: tarvo snap", "", {}},
        {{"help", "windows"}, 0, "root-window coordinates", "", {}},
        {{"snap", "--help"}, 0, "POSITION", "", {}},
        {{"swap", "-h"}, 0, "--window", "", {}},
        {{"throw", "--help"}, 0, "DIRECTION", "", {}},
        {{"windows", "--help"}, 0, "--displays", "", {}},
        {{"replay", "--help"}, 0, "FILE", "", {}},
        {{"help", "--help"}, 0, "COMMAND", "", {}},
        {{"--version"}, 0, version, "", {}},
        {{}, 0, "", "", {"start"}},
        {{"run"}, 0, "", "", {"start"}},
        {{"run", "now"}, 2, "", "now", {}},
        // Usage errors name the word at fault, on standard error, status 2.
        {{"frob"}, 2, "", "'frob'", {}},
        {{"help", "frob"}, 2, "", "'frob'", {}},
        {{"--frob"}, 2, "", "--frob", {}},
        {{"snap"}, 2, "", "POSITION", {}},
        {{"snap", "lefty"}, 2, "", "'lefty'", {}},
        {{"snap", "left", "right"}, 2, "", "right", {}},
        {{"snap", "left", "--window"}, 2, "", "--window", {}},
        {{"snap", "left", "--window", "0x"}, 2, "", "'0x'", {}},
        {{"snap", "left", "--window", "0x20000000"}, 2, "", "'0x20000000'", {}},
        {{"snap", "left", "--window", "0"}, 2, "", "'0'", {}},
        {{"snap", "left", "--window", "-5"}, 2, "", "-5", {}},
        {{"snap", "left", "--bogus"}, 2, "", "--bogus", {}},
        {{"swap", "left"}, 2, "", "left", {}},
        {{"throw", "up"}, 2, "", "'up'", {}},
        {{"windows", "extra"}, 2, "", "extra", {}},
        {{"shortcuts", "left"}, 2, "", "left", {}},
        // Commands that run.
        {{"snap", "left"}, 0, "", "", {"window"}},
        {{"windows"}, 0, "0x00000001", "", {"windows"}},
        {{"windows", "--displays"}, 0, "0x00000001", "", {"windows --displays"}},
        {{"windows", "-d"}, 0, "0x00000001", "", {"windows --displays"}},
        {{"shortcuts"}, 0, "0x00000001", "", {"shortcuts"}},
        {{"shortcuts", "--json"}, 0, "0x00000001", "", {"shortcuts --json"}},
        {{"replay", "scenario.json"}, 0, "", "", {"replay"}},
        {{"replay", "-"}, 0, "", "", {"replay"}},
        {{"replay"}, 0, "", "", {"replay"}},
        {{"replay", "--", "-scenario.json"}, 0, "", "", {"replay"}},
    };
    for (const Case& c : cases) {
        RecordingCommands commands;
        const Result r = runWith(c.args, commands);
        const std::string what = joined(c.args);
        EXPECT_EQ(r.status, c.status) << what << "\nout: " << r.out << "\nerr: " << r.err;
        if (c.out.empty()) {
            EXPECT_EQ(r.out, "") << what;
        } else {
            EXPECT_NE(r.out.find(c.out), std::string::npos) << what << "\nout: " << r.out;
        }
        if (c.err.empty()) {
            EXPECT_EQ(r.err, "") << what;
        } else {
            EXPECT_NE(r.err.find(c.err), std::string::npos) << what << "\nerr: " << r.err;
            EXPECT_EQ(r.err.rfind("tarvo: ", 0), 0u) << what << "\nerr: " << r.err;
        }
        EXPECT_EQ(commands.calls, c.calls) << what;
    }
}

// "Without a command" is about tarvo itself: it closes the program's help,
// and no command's, which end with the exit statuses.
TEST(CommandLine, OnlyTheProgramsHelpSaysWhatTarvoDoesWithoutACommand) {
    const std::string withoutCommand = "Without a command, tarvo does what tarvo run does.";
    const std::vector<std::vector<std::string>> helps = {
        {"help", "run"},     {"help", "snap"},   {"help", "swap"}, {"help", "throw"},
        {"help", "windows"}, {"help", "replay"}, {"help", "help"}, {"snap", "--help"},
    };
    for (const auto& args : helps) {
        RecordingCommands commands;
        const Result r = runWith(args, commands);
        EXPECT_EQ(r.out.find(withoutCommand), std::string::npos) << joined(args) << "\n" << r.out;
        EXPECT_NE(r.out.find("Exit status: "), std::string::npos) << joined(args) << "\n" << r.out;
    }
    RecordingCommands commands;
    EXPECT_NE(runWith({"--help"}, commands).out.find(withoutCommand), std::string::npos);
}

TEST(CommandLine, PositionsInCamelOrKebabCaseInAnyLetterCase) {
    const std::vector<std::pair<std::string, SnapPosition>> spellings = {
        {"left", SnapPosition::left},
        {"LEFT", SnapPosition::left},
        {"topLeft", SnapPosition::topLeft},
        {"top-left", SnapPosition::topLeft},
        {"TopLeft", SnapPosition::topLeft},
        {"TOP-LEFT", SnapPosition::topLeft},
        {"bottom-right", SnapPosition::bottomRight},
        {"bottomright", SnapPosition::bottomRight},
        {"Maximize", SnapPosition::maximize},
        {"center", SnapPosition::center},
    };
    for (const auto& [word, position] : spellings) {
        RecordingCommands commands;
        const Result r = runWith({"snap", word}, commands);
        EXPECT_EQ(r.status, 0) << word << ": " << r.err;
        ASSERT_TRUE(commands.windowCommand) << word;
        EXPECT_EQ(commands.windowCommand->position, position) << word;
    }
    for (const char* bad : {"top_left", "to-pleft", "-left", "left-", "top--left", ""}) {
        EXPECT_FALSE(parsePosition(bad)) << bad;
    }
}

TEST(CommandLine, WindowIdsAsToolsPrintThem) {
    const std::vector<std::pair<std::string, std::uint32_t>> ids = {
        {"0x01a00003", 0x01a00003},
        {"0x1A00003", 0x01a00003},
        {"27262979", 0x01a00003},
        {"0X1fffffff", 0x1fffffff},
    };
    for (const auto& [word, id] : ids) {
        RecordingCommands commands;
        const Result r = runWith({"swap", "--window", word}, commands);
        EXPECT_EQ(r.status, 0) << word << ": " << r.err;
        ASSERT_TRUE(commands.windowCommand) << word;
        EXPECT_EQ(commands.windowCommand->window, id) << word;
        EXPECT_EQ(commands.windowCommand->action, WindowCommand::Action::swap);
    }
    RecordingCommands commands;
    EXPECT_EQ(runWith({"throw", "LEFT", "-w", "0x10"}, commands).status, 0);
    ASSERT_TRUE(commands.windowCommand);
    EXPECT_EQ(commands.windowCommand->action, WindowCommand::Action::throwToDisplay);
    EXPECT_EQ(commands.windowCommand->direction, Direction::left);
    EXPECT_EQ(commands.windowCommand->window, 0x10u);
    EXPECT_EQ(formatWindowId(0x1a00003), "0x01a00003");
}

TEST(CommandLine, ReplayArgumentsPassThroughUnchanged) {
    RecordingCommands commands;
    EXPECT_EQ(runWith({"replay", "a.json", "b.json"}, commands).status, 0);
    EXPECT_EQ(commands.replayArgs, (std::vector<std::string>{"a.json", "b.json"}))
        << "the scenario runner answers a second file with its own message";
    EXPECT_EQ(runWith({"replay", "--", "-x.json"}, commands).status, 0);
    EXPECT_EQ(commands.replayArgs, (std::vector<std::string>{"-x.json"}));
}

TEST(CommandLine, ARunningInstanceTakesWindowCommandsFirst) {
    WindowCommand forwarded;
    int asked = 0;
    const Forwarder instance = [&](const WindowCommand& c) -> std::optional<Outcome> {
        ++asked;
        forwarded = c;
        return Outcome{1, "window 0x00000010 is minimized"};
    };
    RecordingCommands commands;
    Result r = runWith({"snap", "top-right", "--window", "16"}, commands, instance);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(forwarded.position, SnapPosition::topRight);
    EXPECT_EQ(forwarded.window, 16u);
    EXPECT_TRUE(commands.calls.empty()) << "the command does not act itself";
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tarvo: window 0x00000010 is minimized\n");

    const Forwarder none = [&](const WindowCommand&) -> std::optional<Outcome> {
        ++asked;
        return std::nullopt;
    };
    commands.windowOutcome = {0, "note: it is narrower"};
    r = runWith({"swap"}, commands, none);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(commands.calls, std::vector<std::string>{"window"}) << "no instance: acts itself";
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "tarvo: note: it is narrower\n");

    r = runWith({"windows"}, commands, instance);
    EXPECT_EQ(asked, 2) << "only window commands go to the instance";
}

// Writes straight to a file descriptor, as std::cout does in the program.
class FdBuffer final : public std::streambuf {
  public:
    explicit FdBuffer(int fd) : fd_(fd) {}

  protected:
    int overflow(int c) override {
        if (c == traits_type::eof()) return 0;
        const char ch = static_cast<char>(c);
        return ::write(fd_, &ch, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        const ssize_t written = ::write(fd_, s, static_cast<std::size_t>(n));
        return written < 0 ? 0 : written;
    }

  private:
    int fd_;
};

TEST(CommandLine, AFailedWriteToStandardOutputIsAFailure) {
    tarvo::testing::ignoreBrokenPipes();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"--version"}, {"help", "snap"}, {"windows"}}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        close(fds[0]);  // nobody reads
        FdBuffer buffer(fds[1]);
        std::ostream out(&buffer);
        std::ostringstream err;
        RecordingCommands commands;
        const int status = run(args, commands, {}, out, err);
        close(fds[1]);
        EXPECT_EQ(status, failure) << joined(args);
        EXPECT_NE(err.str().find("cannot write to standard output"), std::string::npos)
            << joined(args) << ": " << err.str();
    }
}

}  // namespace
}  // namespace tarvo::cli
