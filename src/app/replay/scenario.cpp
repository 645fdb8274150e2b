#include "app/replay/scenario.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "app/replay/scenario_desktop.h"
#include "app/replay/scenario_steps.h"
#include "app/replay/scenario_values.h"

// A scenario as a whole: the reader that finds duplicate fields and names
// where malformed JSON stops, then the desktop and the steps in file order.

namespace tarvo::replay {

ScenarioError::ScenarioError(std::string path, const std::string& message)
    : std::runtime_error(path.empty() ? message : path + ": " + message), path_(std::move(path)) {}

namespace reading {
namespace {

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

Scenario read(const json& document) {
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

}  // namespace
}  // namespace reading

Scenario scenarioFromJson(const nlohmann::json& document) {
    return reading::read(document);
}

Scenario parseScenario(std::string_view text) {
    using json = nlohmann::json;
    reading::FieldTracker tracker;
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
            reading::fail(tracker.pathOfNext(), what);
        reading::fail("", "invalid JSON: " + what);
    }
    if (tracker.duplicate()) throw *tracker.duplicate();
    return scenarioFromJson(document);
}

}  // namespace tarvo::replay
