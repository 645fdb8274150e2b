#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/defaults.h"
#include "core/geometry.h"
#include "core/snap_position.h"
#include "platform/displays.h"
#include "platform/element.h"
#include "platform/tap_event.h"
#include "platform/workspace.h"

namespace tarvo::replay {

// A replay scenario exactly as its file describes it, after validation: every
// window id and pid it mentions exists, every number is finite, every name is
// one the program knows. docs/replay.md describes the file format.

struct ScenarioWindow {
    std::string id;
    std::optional<std::string> title;
    Rect frame;  // accessibility space
    // nullopt: the attribute cannot be read.
    std::optional<std::string> subrole = "AXStandardWindow";
    std::optional<bool> minimized = false;
    Size minSize;
    Size increments;
    bool readable = true;
    bool writable = true;
    bool operator==(const ScenarioWindow&) const = default;
};

struct ScenarioApp {
    Pid pid = 0;
    std::optional<std::string> bundleID;
    std::string name;
    ActivationPolicy policy = ActivationPolicy::regular;
    bool hidden = false;
    std::vector<ScenarioWindow> windows;
    bool operator==(const ScenarioApp&) const = default;
};

// A settings change: a value to store, or nullopt to remove the user's own
// value so that the registered default applies again.
using SettingsChange = std::map<std::string, std::optional<DefaultsValue>>;

struct SnapStep {
    SnapPosition position = SnapPosition::left;
    std::string window;
    // nullopt: the visible area of the display holding the window.
    std::optional<Rect> area;
    bool operator==(const SnapStep&) const = default;
};

struct SwapStep {
    std::string first;
    std::string second;
    bool operator==(const SwapStep&) const = default;
};

// The user drags or resizes a window by hand.
struct MoveStep {
    std::string window;
    Rect frame;
    bool operator==(const MoveStep&) const = default;
};

struct SetStep {
    SettingsChange values;
    bool operator==(const SetStep&) const = default;
};

// The user brings an application (and one of its windows) to the front.
struct FocusStep {
    // nullopt: no application is frontmost.
    std::optional<Pid> pid;
    // nullopt: the application keeps the focused window it has.
    std::optional<std::string> window;
    bool operator==(const FocusStep&) const = default;
};

struct WaitStep {
    double seconds = 0;
    bool operator==(const WaitStep&) const = default;
};

enum class Report { frames, memory, writes };

struct ReportStep {
    Report what = Report::frames;
    bool operator==(const ReportStep&) const = default;
};

// ---- Input: events the event tap sees, and the user's answers to our panels ----

// A scroll event of the touchpad (a two-finger swipe is a run of them).
struct ScrollStep {
    std::int64_t phase = ScrollPhase::none;  // a ScrollPhase value
    double dx = 0;                           // precise deltas, points
    double dy = 0;
    bool inverted = true;  // natural scrolling
    // 0: none; 1 to 3: the momentum began, continues, ended.
    std::int64_t momentum = 0;
    // Where the pointer goes before the event; nullopt: where it is.
    std::optional<Point> location;
    bool operator==(const ScrollStep&) const = default;
};

// A magnify (pinch) event.
struct MagnifyStep {
    std::uint32_t phase = GesturePhase::none;  // a GesturePhase value
    double magnification = 0;                  // change since the previous magnify event
    std::optional<Point> location;
    bool operator==(const MagnifyStep&) const = default;
};

enum class MouseAction { down, dragged, up };

// The left mouse button.
struct MouseStep {
    MouseAction action = MouseAction::down;
    std::optional<Point> location;
    bool operator==(const MouseStep&) const = default;
};

// The pointer moves without a button held.
struct PointerStep {
    Point location;
    bool operator==(const PointerStep&) const = default;
};

// A position tile of the menu is clicked.
struct TileStep {
    SnapPosition position = SnapPosition::left;
    bool operator==(const TileStep&) const = default;
};

// A tile of the Snap Assist picker is clicked.
struct ChooseStep {
    std::size_t index = 0;
    bool operator==(const ChooseStep&) const = default;
};

// Escape is pressed (the only key the tool knows).
struct KeyStep {
    bool operator==(const KeyStep&) const = default;
};

// Our key panel loses keyboard focus (a click elsewhere).
struct ResignKeyStep {
    bool operator==(const ResignKeyStep&) const = default;
};

// The user grants Tarvo accessibility permission.
struct GrantStep {
    bool operator==(const GrantStep&) const = default;
};

using Step = std::variant<SnapStep, SwapStep, MoveStep, SetStep, FocusStep, WaitStep, ReportStep,
                          ScrollStep, MagnifyStep, MouseStep, PointerStep, TileStep, ChooseStep,
                          KeyStep, ResignKeyStep, GrantStep>;

struct Scenario {
    std::vector<Display> displays;  // screen space, primary first
    std::optional<std::size_t> main;
    std::vector<ScenarioApp> apps;
    std::optional<Pid> frontmost;
    std::map<Pid, std::optional<std::string>> focused;
    Pid ownPid = 0;
    Point pointer;  // accessibility space
    bool reduceMotion = false;
    bool trusted = true;
    SettingsChange settings;
    std::vector<Step> steps;
    bool operator==(const Scenario&) const = default;
};

// The longest single wait; it keeps virtual time where tick intervals are
// still exact enough to move the clock.
inline constexpr double maximumWait = 3600;

// The largest magnitude of a coordinate or length in a scenario; scroll
// deltas and magnifications keep within it too.
inline constexpr double maximumCoordinate = 1e9;

// The smallest size increment a window may declare (0 declares none): any
// finer step would make the number of steps across a screen overflow.
inline constexpr double minimumIncrement = 0.01;

// The largest scenario read, and the deepest nesting of lists and objects in
// it; real scenarios stay far below both.
inline constexpr std::size_t maximumScenarioBytes = 64 * 1024 * 1024;
inline constexpr std::size_t maximumNesting = 100;
// The most values (numbers, strings, lists, ...) in one scenario. It bounds the
// memory the checked document takes, which a file of the largest size packed
// with one-digit numbers would otherwise multiply by ten.
inline constexpr std::size_t maximumValues = 4'000'000;

// A scenario that cannot be run. `path` names the offending field the way a
// reader finds it in the file ("steps[3].snap", "apps[0].windows[1].frame");
// it is empty for the scenario as a whole.
class ScenarioError : public std::runtime_error {
  public:
    ScenarioError(std::string path, const std::string& message);
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Parses and validates the whole text before anything runs.
// Throws ScenarioError; malformed JSON is reported with its line and column.
Scenario parseScenario(std::string_view text);
// Validates an already parsed document.
Scenario scenarioFromJson(const nlohmann::json& document);

}  // namespace tarvo::replay
