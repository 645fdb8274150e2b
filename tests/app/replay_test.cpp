#include "app/replay/replay.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tarvo::replay {
namespace {

// One 1440 x 900 display whose visible area in accessibility space is
// (0, 25, 1440, 875), and two windows of two applications.
std::string scenario(const std::string& steps, const std::string& extra = "",
                     const std::string& w1Extra = "") {
    return R"({"displays": [{"frame": [0, 0, 1440, 900], "visible": [0, 0, 1440, 875]}],
               "apps": [{"pid": 100, "windows": [{"id": "w1", "frame": [100, 100, 600, 400])" +
           w1Extra + R"(}]},
                        {"pid": 200, "windows": [{"id": "w2", "frame": [300, 200, 500, 300]}]}],
               "steps": [)" +
           steps + "]" + extra + "}";
}

std::vector<std::string> replay(const std::string& text) {
    std::ostringstream out;
    run(parseScenario(text), out);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

const std::string untouched = R"({"frames":{"w1":[100,100,600,400],"w2":[300,200,500,300]}})";
const std::string leftHalf = R"({"frames":{"w1":[0,25,720,875],"w2":[300,200,500,300]}})";
const std::string offerRight =
    R"({"offer":{"frame":[720,25,720,875],"side":"right","excluding":"w1"}})";

TEST(ReplayRun, TimeMovesOnlyWhileWaiting) {
    const auto lines = replay(scenario(R"({"snap": "left", "window": "w1"}, {"report": "frames"},
                                          {"wait": 0.1}, {"report": "frames"},
                                          {"wait": 0.15}, {"report": "frames"})"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], untouched) << "the snap has only started";
    const auto halfway = nlohmann::json::parse(lines[1])["frames"]["w1"];
    EXPECT_LT(halfway[0].get<double>(), 100);
    EXPECT_GT(halfway[0].get<double>(), 0);
    EXPECT_EQ(lines[2], offerRight) << "offered once the window settled";
    EXPECT_EQ(lines[3], leftHalf);
    EXPECT_EQ(lines[4], leftHalf) << "the closing frames line";
}

TEST(ReplayRun, AnimationsStillRunningAtTheEndSettleBeforeTheClosingLine) {
    EXPECT_EQ(replay(scenario(R"({"snap": "left", "window": "w1"})")),
              (std::vector<std::string>{offerRight, leftHalf}));
}

TEST(ReplayRun, ReducedMotionSettlesWithinTheStep) {
    EXPECT_EQ(replay(scenario(R"({"snap": "left", "window": "w1"}, {"report": "writes"},
                                 {"report": "writes"})",
                              R"(, "reduceMotion": true)")),
              (std::vector<std::string>{
                  offerRight,
                  R"({"writes":{"w1":["size","position","size"],"w2":[]}})",
                  R"({"writes":{"w1":[],"w2":[]}})",
                  leftHalf,
              }));
}

TEST(ReplayRun, MemoryReportListsOnlyWindowsThatRememberASnap) {
    const auto lines = replay(scenario(R"({"snap": "left", "window": "w1"}, {"wait": 1},
                                          {"snap": "left", "window": "w1"}, {"wait": 1},
                                          {"report": "memory"}, {"swap": ["w1", "w2"]},
                                          {"report": "memory"})",
                                       R"(, "settings": {"snapAssist": false})"));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"memory":{"w1":{"position":"left","step":1,"frame":[0,25,960,875]}}})",
                         R"({"memory":{}})",
                         R"({"frames":{"w1":[300,200,500,300],"w2":[0,25,960,875]}})",
                     }));
}

TEST(ReplayRun, ASecondSnapCutsTheFirstShortAndOnlyTheSecondOffers) {
    const auto lines = replay(scenario(R"({"snap": "left", "window": "w1"}, {"wait": 0.05},
                                          {"snap": "right", "window": "w2"},
                                          {"report": "frames"})"));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"frames":{"w1":[0,25,720,875],"w2":[300,200,500,300]}})",
                         R"({"offer":{"frame":[0,25,720,875],"side":"left","excluding":"w2"}})",
                         R"({"frames":{"w1":[0,25,720,875],"w2":[720,25,720,875]}})",
                     }));
}

TEST(ReplayRun, SettingsApplyOverTheRegisteredDefaultsAndSetStepsChangeThem) {
    const auto lines = replay(scenario(R"({"snap": "left", "window": "w1"}, {"wait": 1},
                                          {"set": {"snapAssist": null}},
                                          {"snap": "right", "window": "w2"}, {"wait": 1},
                                          {"set": {"cycleSizes": false}},
                                          {"snap": "right", "window": "w2"}, {"wait": 1},
                                          {"report": "memory"})",
                                       R"(, "settings": {"snapAssist": false})"));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"offer":{"frame":[0,25,720,875],"side":"left","excluding":"w2"}})",
                         R"({"offer":{"frame":[0,25,720,875],"side":"left","excluding":"w2"}})",
                         R"({"memory":{"w1":{"position":"left","step":0,"frame":[0,25,720,875]}}})",
                         R"({"frames":{"w1":[0,25,720,875],"w2":[720,25,720,875]}})",
                     }));
}

TEST(ReplayRun, TheScenarioDescribesTheDesktopTheSnapperSees) {
    struct Case {
        std::string name;
        std::string extra;
        std::string w1Extra;
        std::string w1Frame;
    };
    const std::vector<Case> cases{
        {"plain", "", "", "[0,25,720,875]"},
        {"untrusted", R"(, "trusted": false)", "", "[100,100,600,400]"},
        {"refusing", "", R"(, "writable": false)", "[100,100,600,400]"},
        {"unreadable", "", R"(, "readable": false)", "[100,100,600,400]"},
        {"minimum width", "", R"(, "minSize": [800, 0])", "[0,25,800,875]"},
        {"increments", "", R"(, "increments": [100, 0])", "[0,25,700,875]"},
    };
    for (const Case& c : cases) {
        const auto lines =
            replay(scenario(R"({"snap": "left", "window": "w1"}, {"wait": 1})",
                            c.extra + R"(, "settings": {"snapAssist": false})", c.w1Extra));
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0], R"({"frames":{"w1":)" + c.w1Frame + R"(,"w2":[300,200,500,300]}})")
            << c.name;
    }
}

TEST(ReplayRun, AMenuSnapUsesTheDisplayHoldingTheWindow) {
    const std::string text = R"({
      "displays": [{"frame": [0, 0, 1440, 900], "visible": [0, 0, 1440, 875]},
                   {"frame": [1440, 0, 1920, 1080], "visible": [1440, 0, 1920, 1080]}],
      "apps": [{"pid": 100, "windows": [{"id": "w1", "frame": [2000, 100, 400, 300]}]}],
      "settings": {"snapAssist": false},
      "steps": [{"snap": "left", "window": "w1", "area": null}, {"wait": 1}, {"report": "frames"},
                {"snap": "bottom", "window": "w1", "area": [0, 25, 1440, 875]}]})";
    EXPECT_EQ(replay(text), (std::vector<std::string>{
                                R"({"frames":{"w1":[1440,-180,960,1080]}})",
                                R"({"frames":{"w1":[0,462.5,1440,437.5]}})",
                            }));
}

struct CommandResult {
    int status;
    std::string out;
    std::string err;
};

CommandResult command(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = replay::command(args, in, out, err);
    return {status, out.str(), err.str()};
}

TEST(ReplayCommand, BadArgumentsAndBadFilesExitWithTwoAndPrintNothing) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{}, "tarvo replay: missing scenario file (usage: tarvo replay FILE)\n"},
        {{"a.json", "b.json"},
         "tarvo replay: expected one scenario file (usage: tarvo replay FILE)\n"},
        {{"/nonexistent/scenario.json"},
         "tarvo replay: cannot read /nonexistent/scenario.json: No such file or directory\n"},
        {{"/"}, "tarvo replay: cannot read /: it is a directory\n"},
    };
    for (const auto& [args, message] : cases) {
        const CommandResult r = command(args);
        EXPECT_EQ(r.status, 2) << message;
        EXPECT_EQ(r.out, "") << message;
        EXPECT_EQ(r.err, message);
    }
}

TEST(ReplayCommand, ABadScenarioPrintsOneLineAndNoOutputEvenWhenEarlierStepsAreFine) {
    const CommandResult r =
        command({"-"}, scenario(R"({"report": "frames"}, {"snap": "lefty", "window": "w1"})"));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tarvo replay: steps[1].snap: unknown position \"lefty\"\n");
}

TEST(ReplayCommand, RunsAScenarioFromStandardInput) {
    const CommandResult r = command({"-"}, scenario(R"({"report": "frames"})"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, untouched + "\n" + untouched + "\n");
    EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace tarvo::replay
