#include "app/replay/scenario.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "app/replay/memory_reserve.h"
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

// Reads the document once as a stream of events, before it is built: finds
// the first object that names a field twice (the JSON reader would silently
// keep only the last value), refuses nesting deeper than any scenario needs,
// and names the place where malformed JSON stops. Every event costs the same
// whatever came before, so checking is linear in the size of the file.
class FieldTracker final : public nlohmann::json_sax<json> {
  public:
    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }

    bool start_object(std::size_t) override { return open(false); }
    bool start_array(std::size_t) override { return open(true); }
    bool key(string_t& key) override {
        Open& top = open_.back();
        if (!top.keys.insert(key).second && !problem_) {
            problem_ = ScenarioError(top.path, "duplicate field " + inQuotes(key));
        }
        top.key = std::move(key);
        return true;
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // "[json.exception.parse_error.101] parse error at line 3, column 1: ..."
        std::string what = e.what();
        if (const auto end = what.find("] "); what.starts_with("[json.") && end != what.npos) {
            what.erase(0, end + 2);
        }
        std::replace(what.begin(), what.end(), '\n', ' ');
        // A number too large for a double: the reader gives no line, but the
        // path of the value is known.
        problem_ = dynamic_cast<const nlohmann::detail::out_of_range*>(&e) != nullptr
                       ? ScenarioError(pathOfNext(), what)
                       : ScenarioError("", "invalid JSON: " + what);
        return false;
    }

    // The first problem found: malformed JSON, too deep, or a duplicate field.
    const std::optional<ScenarioError>& problem() const { return problem_; }

  private:
    struct Open {
        bool isList = false;
        std::string path;
        std::set<std::string> keys{};
        std::string key{};
        std::size_t index = 0;
    };

    // Where the value the reader is reading now belongs.
    std::string pathOfNext() const {
        if (open_.empty()) return "";
        const Open& parent = open_.back();
        return parent.isList ? element(parent.path, parent.index) : member(parent.path, parent.key);
    }

    bool open(bool isList) {
        if (open_.size() >= maximumNesting) {
            problem_ = ScenarioError(
                pathOfNext(), "nested deeper than " + std::to_string(maximumNesting) + " levels");
            return false;
        }
        open_.push_back({.isList = isList, .path = pathOfNext()});
        return counted();
    }
    bool close() {
        open_.pop_back();
        // The list or object just closed is a value of its parent.
        if (!open_.empty() && open_.back().isList) ++open_.back().index;
        return true;
    }
    bool value() {
        if (!open_.empty() && open_.back().isList) ++open_.back().index;
        return counted();
    }
    bool counted() {
        if (MemoryReserve::exhausted()) return false;
        if (++values_ <= maximumValues) return true;
        problem_ = ScenarioError("", "more than " + std::to_string(maximumValues) + " values");
        return false;
    }

    std::vector<Open> open_;
    std::size_t values_ = 0;
    std::optional<ScenarioError> problem_;
};

// Builds the document from a text already checked, stopping as soon as memory
// runs out so that what was built is taken apart while the reserve lasts.
class DocumentBuilder final : public nlohmann::json_sax<json> {
  public:
    explicit DocumentBuilder(json& document) : dom_(document) {}

    bool null() override { return go(dom_.null()); }
    bool boolean(bool v) override { return go(dom_.boolean(v)); }
    bool number_integer(number_integer_t v) override { return go(dom_.number_integer(v)); }
    bool number_unsigned(number_unsigned_t v) override { return go(dom_.number_unsigned(v)); }
    bool number_float(number_float_t v, const string_t& s) override {
        return go(dom_.number_float(v, s));
    }
    bool string(string_t& v) override { return go(dom_.string(v)); }
    bool binary(binary_t& v) override { return go(dom_.binary(v)); }
    bool start_object(std::size_t n) override { return go(dom_.start_object(n)); }
    bool key(string_t& v) override { return go(dom_.key(v)); }
    bool end_object() override { return go(dom_.end_object()); }
    bool start_array(std::size_t n) override { return go(dom_.start_array(n)); }
    bool end_array() override { return go(dom_.end_array()); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    static bool go(bool built) { return built && !MemoryReserve::exhausted(); }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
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
    const bool wellFormed = json::sax_parse(text.begin(), text.end(), &tracker);
    if (MemoryReserve::exhausted()) throw std::bad_alloc();
    if (tracker.problem()) throw *tracker.problem();
    if (!wellFormed) reading::fail("", "invalid JSON");
    // Known to be well formed, shallow and of bounded size: only memory can
    // stop the building.
    json document;
    reading::DocumentBuilder builder(document);
    if (!json::sax_parse(text.begin(), text.end(), &builder)) throw std::bad_alloc();
    return scenarioFromJson(document);
}

}  // namespace tarvo::replay
