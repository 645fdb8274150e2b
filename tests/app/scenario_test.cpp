#include "app/replay/scenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tarvo::replay {
namespace {

TEST(ReplayScenario, ReadsEveryField) {
    const Scenario s = parseScenario(R"({
      "displays": [{"frame": [0, 0, 1440, 900], "visible": [0, 70, 1440, 805]},
                   {"frame": [1440, 0, 1920, 1080], "visible": [1440, 0, 1920, 1080]}],
      "main": 1,
      "apps": [
        {"pid": 100, "bundleID": "org.example.Editor", "name": "Editor", "policy": "regular",
         "hidden": false,
         "windows": [{"id": "w1", "title": "Notes", "frame": [100, 100, 600, 400],
                      "subrole": "AXDialog", "minimized": true, "minSize": [300, 200],
                      "increments": [8, 16], "readable": true, "writable": false}]},
        {"pid": 200, "bundleID": null, "name": "Palette", "policy": "accessory", "hidden": true,
         "windows": [{"id": "p1", "title": null, "frame": [0, 0, 200, 300], "subrole": null,
                      "minimized": null, "readable": false}]}],
      "frontmost": 100,
      "focused": {"100": "w1", "200": null},
      "ownPid": 7,
      "pointer": [10.5, 20],
      "reduceMotion": true,
      "trusted": false,
      "settings": {"cycleSizes": false, "swipeDistance": 55, "excludedApps": "a\nb",
                   "AppleLanguages": ["fi", "en"], "pinch": null},
      "steps": [
        {"snap": "topLeft", "window": "w1"},
        {"snap": "right", "window": "p1", "area": [0, 25, 1440, 875]},
        {"snap": "left", "window": "p1", "area": null},
        {"swap": ["w1", "p1"]},
        {"move": "w1", "frame": [1, 2, 3, 4]},
        {"set": {"snapAssist": false}},
        {"focus": {"pid": 200, "window": "p1"}},
        {"focus": {"pid": null}},
        {"wait": 0.25},
        {"report": "frames"}, {"report": "memory"}, {"report": "writes"}]
    })");

    Scenario expected;
    expected.displays = {{{0, 0, 1440, 900}, {0, 70, 1440, 805}},
                         {{1440, 0, 1920, 1080}, {1440, 0, 1920, 1080}}};
    expected.main = 1;
    expected.apps = {
        {100,
         "org.example.Editor",
         "Editor",
         ActivationPolicy::regular,
         false,
         {{"w1",
           "Notes",
           {100, 100, 600, 400},
           "AXDialog",
           true,
           {300, 200},
           {8, 16},
           true,
           false}}},
        {200,
         std::nullopt,
         "Palette",
         ActivationPolicy::accessory,
         true,
         {{"p1", std::nullopt, {0, 0, 200, 300}, std::nullopt, std::nullopt, {}, {}, false, true}}},
    };
    expected.frontmost = 100;
    expected.focused = {{100, "w1"}, {200, std::nullopt}};
    expected.ownPid = 7;
    expected.pointer = {10.5, 20};
    expected.reduceMotion = true;
    expected.trusted = false;
    expected.settings = {{"cycleSizes", false},
                         {"swipeDistance", 55.0},
                         {"excludedApps", std::string("a\nb")},
                         {"AppleLanguages", std::vector<std::string>{"fi", "en"}},
                         {"pinch", std::nullopt}};
    expected.steps = {
        SnapStep{SnapPosition::topLeft, "w1", std::nullopt},
        SnapStep{SnapPosition::right, "p1", Rect{0, 25, 1440, 875}},
        SnapStep{SnapPosition::left, "p1", std::nullopt},
        SwapStep{"w1", "p1"},
        MoveStep{"w1", {1, 2, 3, 4}},
        SetStep{{{"snapAssist", false}}},
        FocusStep{200, "p1"},
        FocusStep{std::nullopt, std::nullopt},
        WaitStep{0.25},
        ReportStep{Report::frames},
        ReportStep{Report::memory},
        ReportStep{Report::writes},
    };
    EXPECT_EQ(s, expected);
}

TEST(ReplayScenario, LeftOutFieldsTakeTheirDefaults) {
    const Scenario s = parseScenario(R"({
      "displays": [{"frame": [0, 0, 800, 600], "visible": [0, 0, 800, 600]}],
      "apps": [{"pid": 100, "windows": [{"id": "w1", "frame": [0, 0, 10, 10]}]}]})");
    Scenario expected;
    expected.displays = {{{0, 0, 800, 600}, {0, 0, 800, 600}}};
    expected.main = 0;
    expected.apps = {
        {100,
         std::nullopt,
         "",
         ActivationPolicy::regular,
         false,
         {{"w1", std::nullopt, {0, 0, 10, 10}, "AXStandardWindow", false, {}, {}, true, true}}}};
    EXPECT_EQ(s, expected);
    EXPECT_EQ(parseScenario("{}").main, std::nullopt) << "no display, so no main display";
}

TEST(ReplayScenario, ReadsInputStepsWithTheirDefaults) {
    const Scenario s = parseScenario(R"({"steps": [
        {"scroll": "began"},
        {"scroll": "changed", "dx": -1.5, "dy": 2, "inverted": false, "momentum": 0,
         "location": [10, 20]},
        {"scroll": "ended"}, {"scroll": "cancelled"},
        {"scroll": "none", "momentum": 3}, {"scroll": "mayBegin"},
        {"magnify": "began"}, {"magnify": "changed", "magnification": -0.25},
        {"magnify": "ended", "location": [1, 2]}, {"magnify": "cancelled"},
        {"magnify": "stationary"},
        {"mouse": "down", "location": [5, 6]}, {"mouse": "dragged"}, {"mouse": "up"},
        {"pointer": [7, 8.5]},
        {"tile": "bottomRight"}, {"choose": 11}, {"key": "escape"},
        {"resignKey": true}, {"grant": true}]})");
    const std::vector<Step> expected{
        ScrollStep{ScrollPhase::began, 0, 0, true, 0, std::nullopt},
        ScrollStep{ScrollPhase::changed, -1.5, 2, false, 0, Point{10, 20}},
        ScrollStep{ScrollPhase::ended, 0, 0, true, 0, std::nullopt},
        ScrollStep{ScrollPhase::cancelled, 0, 0, true, 0, std::nullopt},
        ScrollStep{ScrollPhase::none, 0, 0, true, 3, std::nullopt},
        ScrollStep{ScrollPhase::mayBegin, 0, 0, true, 0, std::nullopt},
        MagnifyStep{GesturePhase::began, 0, std::nullopt},
        MagnifyStep{GesturePhase::changed, -0.25, std::nullopt},
        MagnifyStep{GesturePhase::ended, 0, Point{1, 2}},
        MagnifyStep{GesturePhase::cancelled, 0, std::nullopt},
        MagnifyStep{GesturePhase::stationary, 0, std::nullopt},
        MouseStep{MouseAction::down, Point{5, 6}},
        MouseStep{MouseAction::dragged, std::nullopt},
        MouseStep{MouseAction::up, std::nullopt},
        PointerStep{{7, 8.5}},
        TileStep{SnapPosition::bottomRight},
        ChooseStep{11},
        KeyStep{},
        ResignKeyStep{},
        GrantStep{},
    };
    EXPECT_EQ(s.steps, expected);
}

TEST(ReplayScenario, RejectsMalformedInputStepsNamingTheField) {
    const auto steps = [](const std::string& list) { return R"({"steps": [)" + list + "]}"; };
    const std::vector<std::pair<std::string, std::string>> cases{
        {steps(R"({"scroll": "begin"})"),
         R"(steps[0].scroll: unknown phase "begin" (expected "began", "changed", "ended", )"
         R"("cancelled", "none" or "mayBegin"))"},
        {steps(R"({"scroll": 1})"), "steps[0].scroll: expected a string, got the number 1"},
        {steps(R"({"scroll": "changed", "dx": "5"})"),
         "steps[0].dx: expected a number, got a string"},
        {steps(R"({"scroll": "changed", "dy": 2e9})"),
         "steps[0].dy: expected a number from -1e9 to 1e9, got 2000000000"},
        {steps(R"({"scroll": "changed", "inverted": 1})"),
         "steps[0].inverted: expected true or false, got the number 1"},
        {steps(R"({"scroll": "none", "momentum": 4})"),
         "steps[0].momentum: expected an integer from 0 to 3, got the number 4"},
        {steps(R"({"scroll": "none", "momentum": 1.5})"),
         "steps[0].momentum: expected an integer from 0 to 3, got the number 1.5"},
        {steps(R"({"scroll": "began", "location": [1]})"),
         "steps[0].location: expected [x, y], got a list of 1"},
        {steps(R"({"scroll": "began", "magnification": 1})"),
         R"(steps[0]: unknown field "magnification")"},
        {steps(R"({"magnify": "mayBegin"})"),
         R"(steps[0].magnify: unknown phase "mayBegin" (expected "began", "changed", "ended", )"
         R"("cancelled" or "stationary"))"},
        {steps(R"({"magnify": "changed", "magnification": -1e10})"),
         "steps[0].magnification: expected a number from -1e9 to 1e9, got -10000000000"},
        {steps(R"({"magnify": "changed", "dx": 1})"), R"(steps[0]: unknown field "dx")"},
        {steps(R"({"mouse": "moved"})"),
         R"(steps[0].mouse: unknown mouse event "moved" (expected "down", "dragged" or "up"))"},
        {steps(R"({"mouse": "down", "location": [0, "1"]})"),
         "steps[0].location[1]: expected a number, got a string"},
        {steps(R"({"mouse": "down", "window": "w1"})"), R"(steps[0]: unknown field "window")"},
        {steps(R"({"pointer": [1, 2, 3]})"), "steps[0].pointer: expected [x, y], got a list of 3"},
        {steps(R"({"pointer": null})"), "steps[0].pointer: expected [x, y], got null"},
        {steps(R"({"tile": "middle"})"), R"(steps[0].tile: unknown position "middle")"},
        {steps(R"({"tile": "left", "window": "w1"})"), R"(steps[0]: unknown field "window")"},
        {steps(R"({"choose": 12})"),
         "steps[0].choose: expected an integer from 0 to 11, got the number 12"},
        {steps(R"({"choose": -1})"),
         "steps[0].choose: expected an integer from 0 to 11, got the number -1"},
        {steps(R"({"choose": "0"})"),
         "steps[0].choose: expected an integer from 0 to 11, got a string"},
        {steps(R"({"key": "enter"})"), R"(steps[0].key: unknown key "enter" (expected "escape"))"},
        {steps(R"({"resignKey": false})"), "steps[0].resignKey: expected true, got false"},
        {steps(R"({"grant": "yes"})"), "steps[0].grant: expected true, got a string"},
        {steps(R"({"grant": true, "location": [0, 0]})"), R"(steps[0]: unknown field "location")"},
        {steps(R"({"scroll": "began", "mouse": "down"})"),
         R"(steps[0]: a step does one thing, got "scroll" and "mouse")"},
        {steps(R"({"dx": 5})"),
         R"(steps[0]: expected one of "snap", "swap", "move", "set", "focus", "wait", "report", )"
         R"("scroll", "magnify", "mouse", "pointer", "tile", "choose", "key", "resignKey" or )"
         R"("grant")"},
        {steps(R"({"click": [0, 0]})"), R"(steps[0]: unknown step "click")"},
    };
    for (const auto& [text, message] : cases) {
        try {
            parseScenario(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ScenarioError& e) {
            EXPECT_EQ(e.what(), message) << text;
        }
    }
}

struct Malformed {
    std::string text;
    std::string message;
};

TEST(ReplayScenario, RejectsMalformedScenariosNamingTheField) {
    const std::string apps =
        R"("apps": [{"pid": 100, "windows": [{"id": "w1", "frame": [0, 0, 10, 10]}]},
                    {"pid": 200, "windows": [{"id": "w2", "frame": [0, 0, 10, 10]}]}])";
    const std::string display = R"({"frame": [0, 0, 1440, 900], "visible": [0, 0, 1440, 875]})";
    const auto steps = [&](const std::string& list) {
        return "{" + apps + R"(, "steps": [)" + list + "]}";
    };
    const std::vector<Malformed> cases{
        {"[]", "expected a scenario (a JSON object), got a list of 0"},
        {R"({"apps": [)",
         "invalid JSON: parse error at line 1, column 11: syntax error while parsing value - "
         "unexpected end of input; expected '[', '{', or a literal"},
        {R"({"pointer": [0, 1e400]})", "pointer[1]: number overflow parsing '1e400'"},
        {R"({"apps": [{"pid": 1, "windows": [{"id": "w", "frame": [0, 0, 1, 1], "frame": []}]}]})",
         R"(apps[0].windows[0]: duplicate field "frame")"},
        {R"({"stepz": []})", R"(unknown field "stepz")"},
        {R"({"displays": [{"frame": [0, 0, 1440], "visible": [0, 0, 1440, 900]}]})",
         "displays[0].frame: expected [x, y, width, height], got a list of 3"},
        {R"({"displays": [{"frame": [0, 0, 1440, "900"], "visible": [0, 0, 1, 1]}]})",
         "displays[0].frame[3]: expected a number, got a string"},
        {R"({"displays": [{"frame": [0, 5, 1440, 900], "visible": [0, 5, 1440, 900]}]})",
         "displays[0].frame: the primary display's frame must start at [0, 0]"},
        {R"({"displays": [)" + display + R"(], "main": 1})", "main: no display 1 (there are 1)"},
        {R"({"main": 0.5})", "main: expected an integer from 0 to 2147483647, got the number 0.5"},
        {R"({"apps": [{"name": "Editor"}]})", R"(apps[0]: missing field "pid")"},
        {R"({"apps": [{"pid": 0}]})",
         "apps[0].pid: expected an integer from 1 to 2147483647, got the number 0"},
        {R"({"apps": [{"pid": 100}, {"pid": 100}]})", "apps[1].pid: duplicate pid 100"},
        {R"({"apps": [{"pid": 1, "windows": [{"id": "w1", "frame": [0, 0, 1, 1]}]},
                      {"pid": 2, "windows": [{"id": "w1", "frame": [0, 0, 1, 1]}]}]})",
         R"(apps[1].windows[0].id: duplicate window id "w1")"},
        {R"({"apps": [{"pid": 1, "windows": [{"id": "w1", "frame": [0, 0, -1, 1]}]}]})",
         "apps[0].windows[0].frame: width and height must not be negative"},
        {R"({"apps": [{"pid": 1, "windows": [{"id": "w", "frame": [0, 0, 1, 1], "minSize": [1]}]}]})",
         "apps[0].windows[0].minSize: expected [width, height], got a list of 1"},
        {R"({"apps": [{"pid": 1, "policy": "background"}]})",
         R"(apps[0].policy: unknown policy "background" (expected "regular", "accessory" or )"
         R"("prohibited"))"},
        {R"({"apps": [{"pid": 1, "hidden": "yes"}]})",
         "apps[0].hidden: expected true or false, got a string"},
        {R"({"frontmost": 300})", "frontmost: no application with pid 300"},
        {"{" + apps + R"(, "focused": {"0100": "w1"}})",
         R"(focused: "0100" is not a pid (a whole number from 1 to 2147483647))"},
        {"{" + apps + R"(, "focused": {"100": "w2"}})",
         R"(focused.100: window "w2" belongs to pid 200, not 100)"},
        {R"({"ownPid": -1})",
         "ownPid: expected an integer from 0 to 2147483647, got the number -1"},
        {R"({"pointer": [1]})", "pointer: expected [x, y], got a list of 1"},
        {R"({"pointer": [0, -2e9]})",
         "pointer[1]: expected a number from -1e9 to 1e9, got -2000000000"},
        {R"({"settings": {"cycleSize": true}})", R"(settings: unknown setting "cycleSize")"},
        {R"({"settings": {"excludedApps": {}}})",
         "settings.excludedApps: expected true, false, a number, a string, a list of strings or "
         "null, got an object"},
        {R"({"settings": {"AppleLanguages": ["fi", 3]}})",
         "settings.AppleLanguages[1]: expected a string, got the number 3"},
        {R"({"steps": {}})", "steps: expected a list, got an object"},
        {steps(R"({"resize": "w1"})"), R"(steps[0]: unknown step "resize")"},
        {steps(R"({"window": "w1"})"),
         R"(steps[0]: expected one of "snap", "swap", "move", "set", "focus", "wait", "report", )"
         R"("scroll", "magnify", "mouse", "pointer", "tile", "choose", "key", "resignKey" or )"
         R"("grant")"},
        {steps(R"({"snap": "left", "move": "w1"})"),
         R"(steps[0]: a step does one thing, got "snap" and "move")"},
        {steps(R"({"wait": 1}, {"snap": "lefty", "window": "w1"})"),
         R"(steps[1].snap: unknown position "lefty")"},
        {steps(R"({"snap": "left", "window": "w9"})"), R"(steps[0].window: unknown window "w9")"},
        {steps(R"({"snap": "left"})"), R"(steps[0]: missing field "window")"},
        {steps(R"({"snap": "left", "window": "w1", "frame": [0, 0, 1, 1]})"),
         R"(steps[0]: unknown field "frame")"},
        {steps(R"({"snap": "left", "window": "w1", "area": [0, 0, 1]})"),
         "steps[0].area: expected [x, y, width, height], got a list of 3"},
        {steps(R"({"swap": ["w1"]})"),
         "steps[0].swap: expected a list of two window ids, got a list of 1"},
        {steps(R"({"swap": ["w1", "w9"]})"), R"(steps[0].swap[1]: unknown window "w9")"},
        {steps(R"({"swap": ["w1", "w1"]})"), "steps[0].swap: a window cannot swap with itself"},
        {steps(R"({"move": "w1"})"), R"(steps[0]: missing field "frame")"},
        {steps(R"({"set": {"nope": 1}})"), R"(steps[0].set: unknown setting "nope")"},
        {steps(R"({"focus": {"pid": 100, "window": "w2"}})"),
         R"(steps[0].focus.window: window "w2" belongs to pid 200, not 100)"},
        {steps(R"({"focus": {"pid": null, "window": "w1"}})"),
         "steps[0].focus.window: a window needs the pid of its application"},
        {steps(R"({"focus": {"pid": 300}})"), "steps[0].focus.pid: no application with pid 300"},
        {steps(R"({"wait": -1})"), "steps[0].wait: expected seconds from 0 to 3600, got -1"},
        {steps(R"({"wait": "1"})"), "steps[0].wait: expected seconds (a number), got a string"},
        {steps(R"({"report": "frame"})"),
         R"(steps[0].report: unknown report "frame" (expected "frames", "memory" or "writes"))"},
        // Hostile input: a step so fine that the steps across a screen overflow, nesting
        // past any real scenario, and names too long to print whole.
        {R"({"apps": [{"pid": 1, "windows": [{"id": "w", "frame": [0, 0, 9, 9],
                                              "increments": [1e-306, 8]}]}]})",
         "apps[0].windows[0].increments: a size increment must be 0 (none) or at least 0.01, "
         "got 1e-306"},
        {R"({"steps": [)" + std::string(200, '[') + std::string(200, ']') + "]}",
         // The document and "steps" are the first two levels.
         [] {
             std::string path = "steps";
             for (int level = 3; level <= 101; ++level) path += "[0]";
             return path + ": nested deeper than 100 levels";
         }()},
        {[] {
             std::string many = R"({"steps": [0)";
             for (std::size_t i = 0; i < maximumValues; ++i) many += ",0";
             return many + "]}";
         }(),
         "more than 4000000 values"},
        {R"({")" + std::string(5000, 'x') + R"(": 1})",
         R"(unknown field "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"...)"},
        {R"({"apps": [{"pid": 1, "policy": ")" + std::string(30, 'a') + "\u00e9\u00e9\u00e9" +
             std::string(20, 'b') + R"("}]})",
         R"(apps[0].policy: unknown policy "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaééébbbbbbb"... )"
         R"((expected "regular", "accessory" or "prohibited"))"},
    };
    for (const Malformed& c : cases) {
        try {
            parseScenario(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScenarioError& e) {
            EXPECT_EQ(e.what(), c.message) << c.text;
        }
    }
}

TEST(ReplayScenario, RejectsNumbersThatAreNotFinite) {
    nlohmann::json document = nlohmann::json::parse(R"({"pointer": [0, 0]})");
    document["pointer"][1] = std::nan("");
    try {
        scenarioFromJson(document);
        ADD_FAILURE() << "accepted a NaN";
    } catch (const ScenarioError& e) {
        EXPECT_EQ(e.path(), "pointer[1]");
        EXPECT_STREQ(e.what(), "pointer[1]: expected a finite number");
    }
}

}  // namespace
}  // namespace tarvo::replay
