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

const std::string active = R"({"active":true})";
const std::string installed = R"({"log":"Event tap installed"})";

// The lines after the two every trusted run starts with: the tap is installed
// before the first step.
std::vector<std::string> afterStart(const std::string& text) {
    auto lines = replay(text);
    if (lines.size() < 2 || lines[0] != active || lines[1] != installed) {
        ADD_FAILURE() << "the run did not start by installing the tap";
        return lines;
    }
    lines.erase(lines.begin(), lines.begin() + 2);
    return lines;
}

const std::string untouched = R"({"frames":{"w1":[100,100,600,400],"w2":[300,200,500,300]}})";
const std::string leftHalf = R"({"frames":{"w1":[0,25,720,875],"w2":[300,200,500,300]}})";
const std::string offerRight =
    R"({"offer":{"frame":[720,25,720,875],"side":"right","excluding":"w1"}})";
// The picker for offerRight: the free half, 8 points in.
const std::string pickerRight =
    R"({"picker":{"frame":[728,33,704,859],"items":[{"id":"w2","title":"","app":200}]}})";
const std::string pickerLeft =
    R"({"picker":{"frame":[8,33,704,859],"items":[{"id":"w1","title":"","app":100}]}})";
const std::string pickerClosed = R"({"picker":null})";

TEST(ReplayRun, TimeMovesOnlyWhileWaiting) {
    const auto lines =
        afterStart(scenario(R"({"snap": "left", "window": "w1"}, {"report": "frames"},
                                          {"wait": 0.1}, {"report": "frames"},
                                          {"wait": 0.15}, {"report": "frames"})"));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], untouched) << "the snap has only started";
    const auto halfway = nlohmann::json::parse(lines[1])["frames"]["w1"];
    EXPECT_LT(halfway[0].get<double>(), 100);
    EXPECT_GT(halfway[0].get<double>(), 0);
    EXPECT_EQ(lines[2], offerRight) << "offered once the window settled";
    EXPECT_EQ(lines[3], pickerRight) << "and the picker is up at once";
    EXPECT_EQ(lines[4], leftHalf);
    EXPECT_EQ(lines[5], leftHalf) << "the closing frames line";
}

TEST(ReplayRun, AnimationsStillRunningAtTheEndSettleBeforeTheClosingLine) {
    EXPECT_EQ(afterStart(scenario(R"({"snap": "left", "window": "w1"})")),
              (std::vector<std::string>{offerRight, pickerRight, leftHalf}));
}

TEST(ReplayRun, ReducedMotionSettlesWithinTheStep) {
    EXPECT_EQ(afterStart(scenario(R"({"snap": "left", "window": "w1"}, {"report": "writes"},
                                 {"report": "writes"})",
                                  R"(, "reduceMotion": true)")),
              (std::vector<std::string>{
                  offerRight,
                  pickerRight,
                  R"({"writes":{"w1":["size","position","size"],"w2":[]}})",
                  R"({"writes":{"w1":[],"w2":[]}})",
                  leftHalf,
              }));
}

TEST(ReplayRun, MemoryReportListsOnlyWindowsThatRememberASnap) {
    const auto lines = afterStart(scenario(R"({"snap": "left", "window": "w1"}, {"wait": 1},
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
    const auto lines = afterStart(scenario(R"({"snap": "left", "window": "w1"}, {"wait": 0.05},
                                          {"snap": "right", "window": "w2"},
                                          {"report": "frames"})"));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"frames":{"w1":[0,25,720,875],"w2":[300,200,500,300]}})",
                         R"({"offer":{"frame":[0,25,720,875],"side":"left","excluding":"w2"}})",
                         pickerLeft,
                         R"({"frames":{"w1":[0,25,720,875],"w2":[720,25,720,875]}})",
                     }));
}

TEST(ReplayRun, SettingsApplyOverTheRegisteredDefaultsAndSetStepsChangeThem) {
    const auto lines = afterStart(scenario(R"({"snap": "left", "window": "w1"}, {"wait": 1},
                                          {"set": {"snapAssist": null}},
                                          {"snap": "right", "window": "w2"}, {"wait": 1},
                                          {"set": {"cycleSizes": false}},
                                          {"snap": "right", "window": "w2"}, {"wait": 1},
                                          {"report": "memory"})",
                                           R"(, "settings": {"snapAssist": false})"));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"offer":{"frame":[0,25,720,875],"side":"left","excluding":"w2"}})",
                         pickerLeft,
                         R"({"offer":{"frame":[0,25,720,875],"side":"left","excluding":"w2"}})",
                         pickerClosed,
                         pickerLeft,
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
        // Untrusted, the tap is never installed; otherwise it is, first thing.
        ASSERT_EQ(lines.size(), c.name == "untrusted" ? 1u : 3u) << c.name;
        EXPECT_EQ(lines.back(), R"({"frames":{"w1":)" + c.w1Frame + R"(,"w2":[300,200,500,300]}})")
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
    EXPECT_EQ(afterStart(text), (std::vector<std::string>{
                                    R"({"frames":{"w1":[1440,-180,960,1080]}})",
                                    R"({"frames":{"w1":[0,462.5,1440,437.5]}})",
                                }));
}

// ---- Input ----

// w1 is the focused window of the frontmost application; its title bar is
// the band y 100 to 152 (titleBarHeight 52). w2 belongs to another application.
std::string inputScenario(const std::string& steps, const std::string& extra = "") {
    return scenario(steps, R"(, "frontmost": 100, "focused": {"100": "w1"})" + extra);
}

const std::string beginOnW1 =
    R"({"preview":{"op":"begin","frame":[100,100,600,400],"area":[0,25,1440,875]}})";
const std::string showLeft =
    R"({"preview":{"op":"show","frame":[0,25,720,875],"area":[0,25,1440,875]}})";
const std::string showNothing = R"({"preview":{"op":"show","frame":null,"area":[0,25,1440,875]}})";
const std::string previewEnd = R"({"preview":{"op":"end","frame":null,"area":null}})";
const std::string haptic = R"({"haptic":true})";

std::string event(int index, bool swallowed) {
    return R"({"event":)" + std::to_string(index) + R"(,"swallowed":)" +
           (swallowed ? "true" : "false") + "}";
}

TEST(ReplayInput, AnUntrustedStartRetriesEveryTwoSecondsUntilGranted) {
    struct Case {
        std::string name;
        std::string steps;
        // The lines printed, by kind: each report prints a frames line, so
        // where "active" falls among them says when the tap went in.
        std::vector<std::string> kinds;
    };
    const std::string report = R"({"report": "frames"})";
    const std::vector<Case> cases{
        {"never granted", R"({"wait": 10}, )" + report, {"frames", "frames"}},
        {"granted at once, installed at the 2 s retry",
         R"({"grant": true}, {"wait": 1.999}, )" + report + R"(, {"wait": 0.001}, )" + report,
         {"frames", "active", "log", "frames", "frames"}},
        {"granted between retries, installed at the next",
         R"({"wait": 2.5}, {"grant": true}, {"wait": 1.4}, )" + report + R"(, {"wait": 0.1}, )" +
             report,
         {"frames", "active", "log", "frames", "frames"}},
        {"granted at a retry's instant, after it ran",
         R"({"wait": 2}, {"grant": true}, )" + report + R"(, {"wait": 2}, )" + report,
         {"frames", "active", "log", "frames", "frames"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> kinds;
        for (const auto& line : replay(scenario(c.steps, R"(, "trusted": false)"))) {
            kinds.push_back(nlohmann::json::parse(line).begin().key());
        }
        EXPECT_EQ(kinds, c.kinds) << c.name;
    }
}

TEST(ReplayInput, EventsBeforeTheTapIsInstalledPassAndChangeNothing) {
    EXPECT_EQ(
        replay(inputScenario(R"({"scroll": "began", "location": [300, 110]},
                                      {"scroll": "changed", "dx": -100}, {"scroll": "ended"},
                                      {"wait": 1})",
                             R"(, "trusted": false, "settings": {"snapAssist": false})")),
        (std::vector<std::string>{event(0, false), event(1, false), event(2, false), untouched}));
}

TEST(ReplayInput, ACompleteSwipeSnapsAndItsMomentumIsSwallowed) {
    EXPECT_EQ(afterStart(inputScenario(R"({"scroll": "began", "location": [300, 110]},
                                          {"scroll": "changed", "dx": -30},
                                          {"scroll": "changed", "dx": -30},
                                          {"scroll": "changed", "dx": -1},
                                          {"scroll": "ended"},
                                          {"scroll": "none", "dx": -5, "momentum": 1},
                                          {"report": "frames"}, {"wait": 0.25},
                                          {"scroll": "none", "dx": -1, "momentum": 3})",
                                       R"(, "settings": {"snapAssist": false})")),
              (std::vector<std::string>{event(0, true), beginOnW1, event(1, true), event(2, true),
                                        showLeft, haptic, event(3, true), event(4, true),
                                        previewEnd, R"({"log":"Swipe dx=-61.000000 dy=0.000000"})",
                                        event(5, true), untouched, event(8, true), leftHalf}));
}

TEST(ReplayInput, WhetherAnEventIsSwallowedDependsOnWhereTheSwipeStarted) {
    struct Case {
        std::string name;
        std::string began;
        bool swallowed;
    };
    const std::vector<Case> cases{
        {"title bar", R"({"scroll": "began", "location": [300, 110]})", true},
        {"title bar, bottom row", R"({"scroll": "began", "location": [300, 151.5]})", true},
        {"content", R"({"scroll": "began", "location": [300, 152]})", false},
        {"another application's window", R"({"scroll": "began", "location": [750, 210]})", false},
        {"pointer moved there first", R"({"pointer": [300, 110]}, {"scroll": "began"})", true},
        {"pointer moved elsewhere after", R"({"pointer": [300, 110]}, {"pointer": [5, 5]},
                                             {"scroll": "began"})",
         false},
    };
    for (const Case& c : cases) {
        const auto lines =
            afterStart(inputScenario(c.began + R"(, {"scroll": "changed", "dx": -100},
                                                    {"scroll": "ended"},
                                                    {"scroll": "none", "momentum": 1})",
                                     R"(, "settings": {"snapAssist": false})"));
        // Every event of the swipe, momentum included, goes the same way.
        std::vector<bool> swallowed;
        for (const auto& line : lines) {
            const auto j = nlohmann::json::parse(line);
            if (j.contains("event")) swallowed.push_back(j["swallowed"].get<bool>());
        }
        EXPECT_EQ(swallowed, std::vector<bool>(4, c.swallowed)) << c.name;
        EXPECT_EQ(lines.back(), c.swallowed ? leftHalf : untouched) << c.name;
    }
}

TEST(ReplayInput, APreviewShowIsPrintedOnlyWhenTheTargetChanges) {
    EXPECT_EQ(afterStart(inputScenario(R"({"scroll": "began", "location": [300, 110]},
                                          {"scroll": "changed", "dx": 20},
                                          {"scroll": "changed", "dx": -60},
                                          {"scroll": "changed", "dx": -5},
                                          {"scroll": "changed", "dx": 40},
                                          {"scroll": "changed", "dx": 0},
                                          {"scroll": "changed", "dx": -40},
                                          {"scroll": "cancelled"})",
                                       R"(, "settings": {"haptics": false})")),
              (std::vector<std::string>{event(0, true), beginOnW1,
                                        event(1, true),  // 20: too short, nothing shown yet
                                        event(2, true),  // -40: still not past 40 points
                                        event(3, true), showLeft,     // -45
                                        event(4, true), showNothing,  // -5: the target goes away
                                        event(5, true),               // still none
                                        event(6, true), showLeft,  // no haptic line: switched off
                                        event(7, true), previewEnd, untouched}));
}

TEST(ReplayInput, APinchMaximizesOrCentresOnlyPastItsThreshold) {
    struct Case {
        std::string name;
        double magnification;
        std::string frame;
    };
    const std::vector<Case> cases{
        {"out", 0.25, "[0,25,1440,875]"},
        {"in", -0.25, "[288,200,864,525]"},
        {"not far enough out", 0.125, "[100,100,600,400]"},
        {"not far enough in", -0.125, "[100,100,600,400]"},
    };
    for (const Case& c : cases) {
        const std::string m = std::to_string(c.magnification);
        const auto lines = afterStart(inputScenario(
            R"({"magnify": "began", "magnification": 1, "location": [300, 110]},
               {"magnify": "changed", "magnification": )" +
            m + R"(}, {"magnify": "stationary"}, {"magnify": "ended"})"));
        ASSERT_GE(lines.size(), 6u) << c.name;
        EXPECT_EQ(lines[0], event(0, true)) << c.name;
        EXPECT_EQ(lines[1], beginOnW1) << c.name;
        EXPECT_EQ(lines.back(), R"({"frames":{"w1":)" + c.frame + R"(,"w2":[300,200,500,300]}})")
            << c.name;
    }
}

TEST(ReplayInput, TheWindowManagerMovesAWindowDraggedByItsTitleBarOnly) {
    struct Case {
        std::string name;
        std::string settings;
        double downY;
        std::string w1;
    };
    // Pressed at y, dragged 100 points right and down.
    const std::vector<Case> cases{
        {"title bar", "", 110, "[200,200,600,400]"},
        {"below the title bar", "", 160, "[100,100,600,400]"},
        {"a taller title bar", R"({"titleBarHeight": 80})", 160, "[200,200,600,400]"},
        {"a lower title bar", R"({"titleBarHeight": 5})", 110, "[100,100,600,400]"},
    };
    for (const Case& c : cases) {
        const std::string y = std::to_string(c.downY);
        const std::string to = std::to_string(c.downY + 100);
        const auto lines = afterStart(
            inputScenario((c.settings.empty() ? "" : R"({"set": )" + c.settings + "}, ") +
                          R"({"mouse": "down", "location": [300, )" + y + R"(]},
               {"mouse": "dragged", "location": [350, )" +
                          y + R"(]},
               {"mouse": "dragged", "location": [400, )" +
                          to + R"(]},
               {"mouse": "up"},
               {"mouse": "dragged", "location": [900, 800]},
               {"report": "writes"})"));
        ASSERT_GE(lines.size(), 2u) << c.name;
        // Moved by hand: Tarvo wrote nothing.
        EXPECT_EQ(lines[lines.size() - 2], R"({"writes":{"w1":[],"w2":[]}})") << c.name;
        EXPECT_EQ(lines.back(), R"({"frames":{"w1":)" + c.w1 + R"(,"w2":[300,200,500,300]}})")
            << c.name;
    }
}

TEST(ReplayInput, TheWindowManagerTakesTheTopmostWindowShownUnderThePointer) {
    // At (400, 210) w1's content covers w2's title bar, unless w1 is not on
    // screen.
    struct Case {
        std::string name;
        std::string w1Extra;
        bool hidden;
        std::string w2;
    };
    const std::vector<Case> cases{
        {"w1 in front", "", false, "[300,200,500,300]"},
        {"w1 minimized", R"(, "minimized": true)", false, "[350,250,500,300]"},
        {"w1's application hidden", "", true, "[350,250,500,300]"},
    };
    for (const Case& c : cases) {
        std::string text = scenario(R"({"mouse": "down", "location": [400, 210]},
                                       {"mouse": "dragged", "location": [450, 260]},
                                       {"mouse": "up"})",
                                    "", c.w1Extra);
        if (c.hidden) text.replace(text.find(R"("pid": 100)"), 10, R"("pid": 100, "hidden": true)");
        const auto lines = afterStart(text);
        ASSERT_FALSE(lines.empty()) << c.name;
        EXPECT_EQ(lines.back(), R"({"frames":{"w1":[100,100,600,400],"w2":)" + c.w2 + "}}")
            << c.name;
    }
}

TEST(ReplayInput, AnEdgeDragPreviewsAndSnapsFiftyMillisecondsAfterTheRelease) {
    const auto lines = afterStart(inputScenario(
        R"({"mouse": "down", "location": [300, 110]},
           {"mouse": "dragged", "location": [250, 300]},
           {"mouse": "dragged", "location": [0, 300]},
           {"mouse": "up"}, {"wait": 0.049}, {"report": "frames"},
           {"wait": 0.001}, {"report": "frames"})",
        R"(, "reduceMotion": true, "settings": {"snapAssist": false})"));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         event(0, false),
                         event(1, false),
                         event(2, false),
                         R"({"preview":{"op":"begin","frame":[50,290,600,400],)"
                         R"("area":[0,25,1440,875]}})",
                         R"({"preview":{"op":"show","frame":[0,25,720,875],"area":null}})",
                         haptic,
                         event(3, false),
                         previewEnd,
                         R"({"frames":{"w1":[-200,290,600,400],"w2":[300,200,500,300]}})",
                         leftHalf,
                         leftHalf,
                     }));
}

TEST(ReplayInput, TheFirstDragAfterThePressDoesNotCountAtAnEdge) {
    // Straight from the press to the edge: the window has not moved yet when
    // the engine sees the drag, as with a press on a title-bar control.
    const auto lines = afterStart(inputScenario(
        R"({"mouse": "down", "location": [300, 110]},
           {"mouse": "dragged", "location": [0, 300]}, {"mouse": "up"})",
        R"(, "settings": {"snapAssist": false})"));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         event(0, false), event(1, false), event(2, false),
                         R"({"frames":{"w1":[-200,290,600,400],"w2":[300,200,500,300]}})"}));
}

TEST(ReplayInput, AMenuTileSnapsTheFrontmostApplicationsFocusedWindow) {
    struct Case {
        std::string name;
        std::string extra;
        std::string frames;
    };
    const std::vector<Case> cases{
        {"w1 focused", R"(, "frontmost": 100, "focused": {"100": "w1"})",
         R"({"w1":[0,25,720,875],"w2":[300,200,500,300]})"},
        {"w2 focused", R"(, "frontmost": 200, "focused": {"200": "w2"})",
         R"({"w1":[100,100,600,400],"w2":[0,25,720,875]})"},
        {"no frontmost application", R"(, "focused": {"100": "w1"})",
         R"({"w1":[100,100,600,400],"w2":[300,200,500,300]})"},
        {"no focused window", R"(, "frontmost": 100)",
         R"({"w1":[100,100,600,400],"w2":[300,200,500,300]})"},
        {"Tarvo frontmost", R"(, "frontmost": 100, "focused": {"100": "w1"}, "ownPid": 100)",
         R"({"w1":[100,100,600,400],"w2":[300,200,500,300]})"},
    };
    for (const Case& c : cases) {
        const auto lines = afterStart(
            scenario(R"({"tile": "left"})", c.extra + R"(, "settings": {"snapAssist": false})"));
        EXPECT_EQ(lines, (std::vector<std::string>{R"({"frames":)" + c.frames + "}"})) << c.name;
    }
}

TEST(ReplayInput, ThePickerClosesOnAChoiceEscapeLossOfFocusOrANewSwipe) {
    struct Case {
        std::string name;
        std::string step;
        std::vector<std::string> after;  // the lines the step prints
        std::string w2;
    };
    const std::vector<Case> cases{
        {"choose", R"({"choose": 0})", {pickerClosed}, "[720,25,720,875]"},
        {"choose past the end", R"({"choose": 1})", {}, "[300,200,500,300]"},
        {"escape", R"({"key": "escape"})", {pickerClosed}, "[300,200,500,300]"},
        {"resign key", R"({"resignKey": true})", {pickerClosed}, "[300,200,500,300]"},
        {"a new swipe",
         R"({"scroll": "began", "location": [300, 40]})",
         {event(3, true), pickerClosed,
          R"({"preview":{"op":"begin","frame":[0,25,720,875],"area":[0,25,1440,875]}})"},
         "[300,200,500,300]"},
        {"a scroll elsewhere",
         R"({"scroll": "began", "location": [1000, 500]})",
         {event(3, false)},
         "[300,200,500,300]"},
    };
    for (const Case& c : cases) {
        const auto lines = afterStart(
            inputScenario(R"({"tile": "left"}, {"wait": 0.25}, {"report": "frames"}, )" + c.step));
        std::vector<std::string> expected{offerRight, pickerRight, leftHalf};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        expected.push_back(R"({"frames":{"w1":[0,25,720,875],"w2":)" + c.w2 + "}}");
        EXPECT_EQ(lines, expected) << c.name;
    }
}

TEST(ReplayInput, ASwipeTowardAWindowFillingTheFreeSideSwapsWithIt) {
    struct Case {
        std::string name;
        std::string w2;
        std::string target;  // shown by the preview
        std::string memory;  // a swap forgets, a snap remembers
        std::string frames;  // at the end
    };
    const std::vector<Case> cases{
        {"w2 fills the right half", "[720, 25, 720, 875]", "[720,25,720,875]", "{}",
         R"({"w1":[720,25,720,875],"w2":[0,25,720,875]})"},
        {"w2 elsewhere", "[700, 25, 720, 875]", "[720,25,720,875]",
         R"({"w1":{"position":"right","step":0,"frame":[720,25,720,875]}})",
         R"({"w1":[720,25,720,875],"w2":[700,25,720,875]})"},
    };
    for (const Case& c : cases) {
        // The partner is searched for when the swipe begins and is known by
        // the next step.
        const std::string text = R"({
          "displays": [{"frame": [0, 0, 1440, 900], "visible": [0, 0, 1440, 875]}],
          "apps": [{"pid": 100, "windows": [{"id": "w1", "frame": [0, 25, 720, 875]}]},
                   {"pid": 200, "windows": [{"id": "w2", "frame": )" +
                                 c.w2 + R"(}]}],
          "frontmost": 100, "focused": {"100": "w1"}, "settings": {"snapAssist": false},
          "steps": [{"scroll": "began", "location": [300, 40]}, {"scroll": "changed", "dx": 100},
                    {"scroll": "ended"}, {"wait": 1}, {"report": "memory"}]})";
        const auto lines = afterStart(text);
        ASSERT_EQ(lines.size(), 10u) << c.name;
        EXPECT_EQ(lines[3],
                  R"({"preview":{"op":"show","frame":)" + c.target + R"(,"area":[0,25,1440,875]}})")
            << c.name;
        EXPECT_EQ(lines[8], R"({"memory":)" + c.memory + "}") << c.name;
        EXPECT_EQ(lines.back(), R"({"frames":)" + c.frames + "}") << c.name;
    }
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
        // Opens, then fails at the first read.
        {{"/proc/self/mem"}, "tarvo replay: cannot read /proc/self/mem: Input/output error\n"},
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

TEST(ReplayCommand, AnInputLargerThanTheCapIsRefusedBeforeItIsChecked) {
    // Valid JSON all the way, so only the size can refuse it.
    std::string huge = R"({"steps": [)";
    const std::string wait = R"({"wait": 0},)";
    while (huge.size() <= maximumScenarioBytes) huge += wait;
    huge += R"({"wait": 0}]})";
    const CommandResult r = command({"-"}, huge);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "tarvo replay: cannot read standard input: larger than 64 MB, the largest scenario "
              "read\n");
}

TEST(ReplayCommand, RunsAScenarioFromStandardInput) {
    const CommandResult r = command({"-"}, scenario(R"({"report": "frames"})"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, active + "\n" + installed + "\n" + untouched + "\n" + untouched + "\n");
    EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace tarvo::replay
