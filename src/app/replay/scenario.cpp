#include "app/replay/scenario.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <set>
#include <unordered_map>
#include <utility>

#include "app/json/json_output.h"
#include "core/feature.h"

namespace tarvo::replay {

using jsonl::formatNumber;

ScenarioError::ScenarioError(std::string path, const std::string& message)
    : std::runtime_error(path.empty() ? message : path + ": " + message), path_(std::move(path)) {}

namespace {

using json = nlohmann::json;

constexpr std::int64_t maxPid = std::numeric_limits<Pid>::max();

constexpr std::array<std::string_view, 16> stepKinds{
    "snap",    "swap",  "move",    "set",  "focus",  "wait", "report",    "scroll",
    "magnify", "mouse", "pointer", "tile", "choose", "key",  "resignKey", "grant"};

// The fields steps take besides their kind.
constexpr std::array<std::string_view, 9> stepFields{
    "window", "area", "frame", "dx", "dy", "inverted", "momentum", "magnification", "location"};

// The highest picker tile: the picker never holds more windows.
constexpr std::int64_t maxChoice = 11;

[[noreturn]] void fail(const std::string& path, const std::string& message) {
    throw ScenarioError(path, message);
}

// User text inside a message, quoted and escaped so the message stays one line.
std::string inQuotes(std::string_view text) {
    return json(std::string(text)).dump();
}

std::string member(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string describe(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "the number " + value.dump();
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "a list of " + std::to_string(value.size());
        case json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

[[noreturn]] void wrongKind(const json& value, const std::string& path, std::string_view expected) {
    fail(path, "expected " + std::string(expected) + ", got " + describe(value));
}

void expectObject(const json& value, const std::string& path) {
    if (!value.is_object()) wrongKind(value, path, "an object");
}

void expectList(const json& value, const std::string& path) {
    if (!value.is_array()) wrongKind(value, path, "a list");
}

void onlyFields(const json& object, const std::string& path,
                std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            fail(path, "unknown field " + inQuotes(key));
        }
    }
}

const json* optionalField(const json& object, std::string_view key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const json& requiredField(const json& object, const std::string& path, std::string_view key) {
    const json* value = optionalField(object, key);
    if (value == nullptr) fail(path, "missing field " + inQuotes(key));
    return *value;
}

double number(const json& value, const std::string& path) {
    if (!value.is_number()) wrongKind(value, path, "a number");
    const double n = value.get<double>();
    if (!std::isfinite(n)) fail(path, "expected a finite number");
    return n;
}

std::int64_t integer(const json& value, const std::string& path, std::int64_t min,
                     std::int64_t max) {
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    if (!value.is_number_integer()) wrongKind(value, path, "an integer from " + range);
    // Non-negative numbers read as unsigned, negative ones as signed.
    const bool fits =
        value.is_number_unsigned()
            ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(max) &&
                  (min <= 0 || value.get<std::uint64_t>() >= static_cast<std::uint64_t>(min))
            : value.get<std::int64_t>() >= min && value.get<std::int64_t>() <= max;
    if (!fits) wrongKind(value, path, "an integer from " + range);
    return value.get<std::int64_t>();
}

std::string string(const json& value, const std::string& path) {
    if (!value.is_string()) wrongKind(value, path, "a string");
    return value.get<std::string>();
}

std::optional<std::string> stringOrNull(const json& value, const std::string& path) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_string()) wrongKind(value, path, "a string or null");
    return value.get<std::string>();
}

bool boolean(const json& value, const std::string& path) {
    if (!value.is_boolean()) wrongKind(value, path, "true or false");
    return value.get<bool>();
}

// Names for a message: "a", "b" or "c".
template <typename Names>
std::string oneOf(const Names& names) {
    std::string text;
    std::size_t i = 0;
    for (const std::string_view name : names) {
        if (i > 0) text += i + 1 == std::size(names) ? " or " : ", ";
        text += '"' + std::string(name) + '"';
        ++i;
    }
    return text;
}

// The value `name` stands for among `table`, or a failure listing them all.
template <typename T>
T named(const json& value, const std::string& path, std::string_view what,
        std::initializer_list<std::pair<std::string_view, T>> table) {
    const std::string name = string(value, path);
    for (const auto& [key, v] : table) {
        if (key == name) return v;
    }
    std::vector<std::string_view> names;
    for (const auto& entry : table) names.push_back(entry.first);
    fail(path, "unknown " + std::string(what) + " " + inQuotes(name) + " (expected " +
                   oneOf(names) + ")");
}

// A coordinate, length, scroll delta or magnification. The range keeps every
// sum and product the logic forms finite.
double bounded(const json& value, const std::string& path) {
    const double n = number(value, path);
    if (std::abs(n) > maximumCoordinate) {
        fail(path, "expected a number from -1e9 to 1e9, got " + formatNumber(n));
    }
    return n;
}

// A list of `count` coordinates or lengths. Their range keeps every sum and
// product the window logic forms finite.
std::vector<double> numbers(const json& value, const std::string& path, std::size_t count,
                            std::string_view shape) {
    if (!value.is_array() || value.size() != count) wrongKind(value, path, shape);
    std::vector<double> result;
    for (std::size_t i = 0; i < count; ++i) result.push_back(bounded(value[i], element(path, i)));
    return result;
}

Rect rect(const json& value, const std::string& path) {
    const auto n = numbers(value, path, 4, "[x, y, width, height]");
    if (n[2] < 0 || n[3] < 0) fail(path, "width and height must not be negative");
    return {n[0], n[1], n[2], n[3]};
}

Size size(const json& value, const std::string& path) {
    const auto n = numbers(value, path, 2, "[width, height]");
    if (n[0] < 0 || n[1] < 0) fail(path, "width and height must not be negative");
    return {n[0], n[1]};
}

Point point(const json& value, const std::string& path) {
    const auto n = numbers(value, path, 2, "[x, y]");
    return {n[0], n[1]};
}

Pid pidValue(const json& value, const std::string& path) {
    return static_cast<Pid>(integer(value, path, 1, maxPid));
}

// Window ids and the application each belongs to, for checking references.
class Names {
  public:
    void addApp(Pid pid, const std::string& path) {
        if (!apps_.insert(pid).second) fail(path, "duplicate pid " + std::to_string(pid));
    }
    void addWindow(const std::string& id, Pid app, const std::string& path) {
        if (id.empty()) fail(path, "a window id must not be empty");
        if (!windows_.emplace(id, app).second) fail(path, "duplicate window id " + inQuotes(id));
    }
    // The owner of a known window.
    Pid window(const std::string& id, const std::string& path) const {
        const auto it = windows_.find(id);
        if (it == windows_.end()) fail(path, "unknown window " + inQuotes(id));
        return it->second;
    }
    void app(Pid pid, const std::string& path) const {
        if (!apps_.contains(pid)) fail(path, "no application with pid " + std::to_string(pid));
    }
    void windowOf(const std::string& id, Pid pid, const std::string& path) const {
        const Pid owner = window(id, path);
        if (owner != pid) {
            fail(path, "window " + inQuotes(id) + " belongs to pid " + std::to_string(owner) +
                           ", not " + std::to_string(pid));
        }
    }

  private:
    std::set<Pid> apps_;
    std::unordered_map<std::string, Pid> windows_;
};

bool knownSetting(std::string_view key) {
    for (const Feature f : Feature::allCases) {
        if (f.rawValue() == key) return true;
    }
    static constexpr std::array<std::string_view, 7> others{
        SettingKey::swipeDistance, SettingKey::throwDistance,  SettingKey::titleBarHeight,
        SettingKey::excludedApps,  SettingKey::onboardingDone, SettingKey::appLanguage,
        SettingKey::appleLanguages};
    return std::find(others.begin(), others.end(), key) != others.end();
}

SettingsChange settings(const json& value, const std::string& path) {
    expectObject(value, path);
    SettingsChange result;
    for (const auto& [key, v] : value.items()) {
        if (!knownSetting(key)) fail(path, "unknown setting " + inQuotes(key));
        const std::string at = member(path, key);
        if (v.is_null()) {
            result[key] = std::nullopt;
        } else if (v.is_boolean()) {
            result[key] = v.get<bool>();
        } else if (v.is_number()) {
            result[key] = number(v, at);
        } else if (v.is_string()) {
            result[key] = v.get<std::string>();
        } else if (v.is_array()) {
            std::vector<std::string> list;
            for (std::size_t i = 0; i < v.size(); ++i) list.push_back(string(v[i], element(at, i)));
            result[key] = std::move(list);
        } else {
            wrongKind(v, at, "true, false, a number, a string, a list of strings or null");
        }
    }
    return result;
}

std::vector<Display> displays(const json& value, const std::string& path) {
    expectList(value, path);
    std::vector<Display> result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = element(path, i);
        const json& d = value[i];
        expectObject(d, at);
        onlyFields(d, at, {"frame", "visible"});
        const Rect frame = rect(requiredField(d, at, "frame"), member(at, "frame"));
        const Rect visible = rect(requiredField(d, at, "visible"), member(at, "visible"));
        if (i == 0 && (frame.origin.x != 0 || frame.origin.y != 0)) {
            fail(member(at, "frame"), "the primary display's frame must start at [0, 0]");
        }
        result.push_back({frame, visible});
    }
    return result;
}

ActivationPolicy policy(const json& value, const std::string& path) {
    const std::string name = string(value, path);
    if (name == "regular") return ActivationPolicy::regular;
    if (name == "accessory") return ActivationPolicy::accessory;
    if (name == "prohibited") return ActivationPolicy::prohibited;
    fail(path, "unknown policy " + inQuotes(name) + R"( (expected "regular", "accessory" or )" +
                   R"("prohibited"))");
}

ScenarioWindow window(const json& value, const std::string& path, Pid app, Names& names) {
    expectObject(value, path);
    onlyFields(value, path,
               {"id", "title", "frame", "subrole", "minimized", "minSize", "increments", "readable",
                "writable"});
    ScenarioWindow w;
    w.id = string(requiredField(value, path, "id"), member(path, "id"));
    names.addWindow(w.id, app, member(path, "id"));
    w.frame = rect(requiredField(value, path, "frame"), member(path, "frame"));
    if (const json* v = optionalField(value, "title"))
        w.title = stringOrNull(*v, member(path, "title"));
    if (const json* v = optionalField(value, "subrole")) {
        w.subrole = stringOrNull(*v, member(path, "subrole"));
    }
    if (const json* v = optionalField(value, "minimized")) {
        w.minimized = v->is_null() ? std::nullopt
                                   : std::optional<bool>(boolean(*v, member(path, "minimized")));
    }
    if (const json* v = optionalField(value, "minSize"))
        w.minSize = size(*v, member(path, "minSize"));
    if (const json* v = optionalField(value, "increments")) {
        w.increments = size(*v, member(path, "increments"));
    }
    if (const json* v = optionalField(value, "readable"))
        w.readable = boolean(*v, member(path, "readable"));
    if (const json* v = optionalField(value, "writable"))
        w.writable = boolean(*v, member(path, "writable"));
    return w;
}

std::vector<ScenarioApp> apps(const json& value, const std::string& path, Names& names) {
    expectList(value, path);
    std::vector<ScenarioApp> result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = element(path, i);
        const json& a = value[i];
        expectObject(a, at);
        onlyFields(a, at, {"pid", "bundleID", "name", "policy", "hidden", "windows"});
        ScenarioApp app;
        app.pid = pidValue(requiredField(a, at, "pid"), member(at, "pid"));
        names.addApp(app.pid, member(at, "pid"));
        if (const json* v = optionalField(a, "bundleID")) {
            app.bundleID = stringOrNull(*v, member(at, "bundleID"));
        }
        if (const json* v = optionalField(a, "name")) app.name = string(*v, member(at, "name"));
        if (const json* v = optionalField(a, "policy"))
            app.policy = policy(*v, member(at, "policy"));
        if (const json* v = optionalField(a, "hidden"))
            app.hidden = boolean(*v, member(at, "hidden"));
        if (const json* v = optionalField(a, "windows")) {
            const std::string windowsPath = member(at, "windows");
            expectList(*v, windowsPath);
            for (std::size_t j = 0; j < v->size(); ++j) {
                app.windows.push_back(window((*v)[j], element(windowsPath, j), app.pid, names));
            }
        }
        result.push_back(std::move(app));
    }
    return result;
}

std::map<Pid, std::optional<std::string>> focused(const json& value, const std::string& path,
                                                  const Names& names) {
    expectObject(value, path);
    std::map<Pid, std::optional<std::string>> result;
    for (const auto& [key, v] : value.items()) {
        // The key is a pid written the plain decimal way, so no two keys name one application.
        std::int64_t pid = 0;
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), pid);
        if (ec != std::errc() || end != key.data() + key.size() || pid < 1 || pid > maxPid ||
            std::to_string(pid) != key) {
            fail(path, inQuotes(key) + " is not a pid (a whole number from 1 to " +
                           std::to_string(maxPid) + ")");
        }
        const std::string at = member(path, key);
        names.app(static_cast<Pid>(pid), at);
        const auto id = stringOrNull(v, at);
        if (id) names.windowOf(*id, static_cast<Pid>(pid), at);
        result[static_cast<Pid>(pid)] = id;
    }
    return result;
}

std::string knownWindow(const json& value, const std::string& path, const Names& names) {
    const std::string id = string(value, path);
    names.window(id, path);
    return id;
}

Step step(const json& value, const std::string& path, const Names& names) {
    expectObject(value, path);
    std::vector<std::string_view> kinds;
    for (const std::string_view kind : stepKinds) {
        if (value.contains(kind)) kinds.push_back(kind);
    }
    if (kinds.empty()) {
        for (const auto& [key, v] : value.items()) {
            if (std::find(stepFields.begin(), stepFields.end(), key) == stepFields.end()) {
                fail(path, "unknown step " + inQuotes(key));
            }
        }
        fail(path, "expected one of " + oneOf(stepKinds));
    }
    if (kinds.size() > 1) {
        fail(path,
             "a step does one thing, got " + inQuotes(kinds[0]) + " and " + inQuotes(kinds[1]));
    }
    const std::string_view kind = kinds.front();
    const std::string at = member(path, kind);
    const json& body = value.at(kind);

    if (kind == "snap") {
        onlyFields(value, path, {"snap", "window", "area"});
        SnapStep snap;
        const std::string name = string(body, at);
        const auto position = SnapPosition::fromName(name);
        if (!position) fail(at, "unknown position " + inQuotes(name));
        snap.position = *position;
        snap.window =
            knownWindow(requiredField(value, path, "window"), member(path, "window"), names);
        if (const json* area = optionalField(value, "area"); area != nullptr && !area->is_null()) {
            snap.area = rect(*area, member(path, "area"));
        }
        return snap;
    }
    if (kind == "swap") {
        onlyFields(value, path, {"swap"});
        if (!body.is_array() || body.size() != 2) wrongKind(body, at, "a list of two window ids");
        SwapStep swap{knownWindow(body[0], element(at, 0), names),
                      knownWindow(body[1], element(at, 1), names)};
        if (swap.first == swap.second) fail(at, "a window cannot swap with itself");
        return swap;
    }
    if (kind == "move") {
        onlyFields(value, path, {"move", "frame"});
        return MoveStep{knownWindow(body, at, names),
                        rect(requiredField(value, path, "frame"), member(path, "frame"))};
    }
    if (kind == "set") {
        onlyFields(value, path, {"set"});
        return SetStep{settings(body, at)};
    }
    if (kind == "focus") {
        onlyFields(value, path, {"focus"});
        expectObject(body, at);
        onlyFields(body, at, {"pid", "window"});
        FocusStep focus;
        const json& pid = requiredField(body, at, "pid");
        if (!pid.is_null()) {
            focus.pid = pidValue(pid, member(at, "pid"));
            names.app(*focus.pid, member(at, "pid"));
        }
        if (const json* w = optionalField(body, "window")) {
            focus.window = stringOrNull(*w, member(at, "window"));
        }
        if (focus.window) {
            if (!focus.pid) fail(member(at, "window"), "a window needs the pid of its application");
            names.windowOf(*focus.window, *focus.pid, member(at, "window"));
        }
        return focus;
    }
    if (kind == "wait") {
        onlyFields(value, path, {"wait"});
        if (!body.is_number()) wrongKind(body, at, "seconds (a number)");
        const double seconds = number(body, at);
        if (seconds < 0 || seconds > maximumWait) {
            fail(at, "expected seconds from 0 to " + std::to_string(static_cast<int>(maximumWait)) +
                         ", got " + formatNumber(seconds));
        }
        return WaitStep{seconds};
    }
    if (kind == "scroll") {
        onlyFields(value, path, {"scroll", "dx", "dy", "inverted", "momentum", "location"});
        ScrollStep scroll;
        scroll.phase = named<std::int64_t>(body, at, "phase",
                                           {{"began", ScrollPhase::began},
                                            {"changed", ScrollPhase::changed},
                                            {"ended", ScrollPhase::ended},
                                            {"cancelled", ScrollPhase::cancelled},
                                            {"none", ScrollPhase::none},
                                            {"mayBegin", ScrollPhase::mayBegin}});
        if (const json* v = optionalField(value, "dx")) scroll.dx = bounded(*v, member(path, "dx"));
        if (const json* v = optionalField(value, "dy")) scroll.dy = bounded(*v, member(path, "dy"));
        if (const json* v = optionalField(value, "inverted")) {
            scroll.inverted = boolean(*v, member(path, "inverted"));
        }
        if (const json* v = optionalField(value, "momentum")) {
            scroll.momentum = integer(*v, member(path, "momentum"), 0, 3);
        }
        if (const json* v = optionalField(value, "location")) {
            scroll.location = point(*v, member(path, "location"));
        }
        return scroll;
    }
    if (kind == "magnify") {
        onlyFields(value, path, {"magnify", "magnification", "location"});
        MagnifyStep magnify;
        magnify.phase = named<std::uint32_t>(body, at, "phase",
                                             {{"began", GesturePhase::began},
                                              {"changed", GesturePhase::changed},
                                              {"ended", GesturePhase::ended},
                                              {"cancelled", GesturePhase::cancelled},
                                              {"stationary", GesturePhase::stationary}});
        if (const json* v = optionalField(value, "magnification")) {
            magnify.magnification = bounded(*v, member(path, "magnification"));
        }
        if (const json* v = optionalField(value, "location")) {
            magnify.location = point(*v, member(path, "location"));
        }
        return magnify;
    }
    if (kind == "mouse") {
        onlyFields(value, path, {"mouse", "location"});
        MouseStep mouse;
        mouse.action = named<MouseAction>(body, at, "mouse event",
                                          {{"down", MouseAction::down},
                                           {"dragged", MouseAction::dragged},
                                           {"up", MouseAction::up}});
        if (const json* v = optionalField(value, "location")) {
            mouse.location = point(*v, member(path, "location"));
        }
        return mouse;
    }
    if (kind == "pointer") {
        onlyFields(value, path, {"pointer"});
        return PointerStep{point(body, at)};
    }
    if (kind == "tile") {
        onlyFields(value, path, {"tile"});
        const std::string name = string(body, at);
        const auto position = SnapPosition::fromName(name);
        if (!position) fail(at, "unknown position " + inQuotes(name));
        return TileStep{*position};
    }
    if (kind == "choose") {
        onlyFields(value, path, {"choose"});
        return ChooseStep{static_cast<std::size_t>(integer(body, at, 0, maxChoice))};
    }
    if (kind == "key") {
        onlyFields(value, path, {"key"});
        return named<KeyStep>(body, at, "key", {{"escape", KeyStep{}}});
    }
    if (kind == "resignKey" || kind == "grant") {
        onlyFields(value, path, {kind});
        if (!body.is_boolean() || !body.get<bool>()) wrongKind(body, at, "true");
        if (kind == "grant") return GrantStep{};
        return ResignKeyStep{};
    }
    // report
    onlyFields(value, path, {"report"});
    const std::string what = string(body, at);
    if (what == "frames") return ReportStep{Report::frames};
    if (what == "memory") return ReportStep{Report::memory};
    if (what == "writes") return ReportStep{Report::writes};
    fail(at, "unknown report " + inQuotes(what) + R"( (expected "frames", "memory" or "writes"))");
}

// Follows the reader through the document, to find the first object that
// names a field twice (the JSON reader would silently keep only the last
// value) and to name the place where reading stopped.
class FieldTracker {
  public:
    bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                open_.push_back(
                    {.isList = event == json::parse_event_t::array_start, .path = pathOfNext()});
                break;
            case json::parse_event_t::key: {
                Open& top = open_.back();
                top.key = parsed.get<std::string>();
                if (!top.keys.insert(top.key).second && !duplicate_) {
                    duplicate_ = ScenarioError(top.path, "duplicate field " + inQuotes(top.key));
                }
                break;
            }
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                open_.pop_back();
                [[fallthrough]];
            case json::parse_event_t::value:
                if (!open_.empty() && open_.back().isList) ++open_.back().index;
                break;
        }
        return true;
    }

    const std::optional<ScenarioError>& duplicate() const { return duplicate_; }

    // Where the value the reader is reading now belongs.
    std::string pathOfNext() const {
        if (open_.empty()) return "";
        const Open& parent = open_.back();
        return parent.isList ? element(parent.path, parent.index) : member(parent.path, parent.key);
    }

  private:
    struct Open {
        bool isList = false;
        std::string path;
        std::set<std::string> keys{};
        std::string key{};
        std::size_t index = 0;
    };
    std::vector<Open> open_;
    std::optional<ScenarioError> duplicate_;
};

}  // namespace

Scenario scenarioFromJson(const json& document) {
    if (!document.is_object()) wrongKind(document, "", "a scenario (a JSON object)");
    onlyFields(document, "",
               {"displays", "main", "apps", "frontmost", "focused", "ownPid", "pointer",
                "reduceMotion", "trusted", "settings", "steps"});
    Scenario s;
    Names names;
    if (const json* v = optionalField(document, "displays")) s.displays = displays(*v, "displays");
    if (const json* v = optionalField(document, "main")) {
        if (!v->is_null()) {
            const auto index = integer(*v, "main", 0, std::numeric_limits<std::int32_t>::max());
            if (static_cast<std::size_t>(index) >= s.displays.size()) {
                fail("main", "no display " + std::to_string(index) + " (there are " +
                                 std::to_string(s.displays.size()) + ")");
            }
            s.main = static_cast<std::size_t>(index);
        }
    } else if (!s.displays.empty()) {
        s.main = 0;
    }
    if (const json* v = optionalField(document, "apps")) s.apps = apps(*v, "apps", names);
    if (const json* v = optionalField(document, "frontmost"); v != nullptr && !v->is_null()) {
        s.frontmost = pidValue(*v, "frontmost");
        names.app(*s.frontmost, "frontmost");
    }
    if (const json* v = optionalField(document, "focused"))
        s.focused = focused(*v, "focused", names);
    if (const json* v = optionalField(document, "ownPid")) {
        s.ownPid = static_cast<Pid>(integer(*v, "ownPid", 0, maxPid));
    }
    if (const json* v = optionalField(document, "pointer")) s.pointer = point(*v, "pointer");
    if (const json* v = optionalField(document, "reduceMotion")) {
        s.reduceMotion = boolean(*v, "reduceMotion");
    }
    if (const json* v = optionalField(document, "trusted")) s.trusted = boolean(*v, "trusted");
    if (const json* v = optionalField(document, "settings")) s.settings = settings(*v, "settings");
    if (const json* v = optionalField(document, "steps")) {
        expectList(*v, "steps");
        for (std::size_t i = 0; i < v->size(); ++i) {
            s.steps.push_back(step((*v)[i], element("steps", i), names));
        }
    }
    return s;
}

Scenario parseScenario(std::string_view text) {
    FieldTracker tracker;
    json document;
    try {
        document = json::parse(text.begin(), text.end(), std::ref(tracker));
    } catch (const json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 1: ..."
        std::string what = e.what();
        if (const auto close = what.find("] "); what.starts_with("[json.") && close != what.npos) {
            what.erase(0, close + 2);
        }
        std::replace(what.begin(), what.end(), '\n', ' ');
        // A number too large for a double: the reader gives no line, but the
        // tracker knows the field.
        if (dynamic_cast<const json::out_of_range*>(&e) != nullptr)
            fail(tracker.pathOfNext(), what);
        fail("", "invalid JSON: " + what);
    }
    if (tracker.duplicate()) throw *tracker.duplicate();
    return scenarioFromJson(document);
}

}  // namespace tarvo::replay
