#pragma once

// Reading the JSON values of a scenario. Each reader checks the kind and the
// range of one value and, when it does not fit, throws a ScenarioError naming
// the value by its path in the file ("apps[0].windows[1].frame").

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/replay/scenario.h"
#include "core/geometry.h"
#include "platform/element.h"

namespace tarvo::replay::reading {

using json = nlohmann::json;

inline constexpr std::int64_t maxPid = std::numeric_limits<Pid>::max();

[[noreturn]] void fail(const std::string& path, const std::string& message);

// User text inside a message, quoted and escaped so the message stays one line.
std::string inQuotes(std::string_view text);

// The path of an object's member and of a list's element.
std::string member(const std::string& path, std::string_view key);
std::string element(const std::string& path, std::size_t index);

[[noreturn]] void wrongKind(const json& value, const std::string& path, std::string_view expected);
void expectObject(const json& value, const std::string& path);
void expectList(const json& value, const std::string& path);
void onlyFields(const json& object, const std::string& path,
                std::initializer_list<std::string_view> known);
// nullptr when the object has no such field.
const json* optionalField(const json& object, std::string_view key);
const json& requiredField(const json& object, const std::string& path, std::string_view key);

double number(const json& value, const std::string& path);
std::int64_t integer(const json& value, const std::string& path, std::int64_t min,
                     std::int64_t max);
std::string string(const json& value, const std::string& path);
std::optional<std::string> stringOrNull(const json& value, const std::string& path);
bool boolean(const json& value, const std::string& path);

// A coordinate, length, scroll delta or magnification. The range keeps every
// sum and product the logic forms finite.
double bounded(const json& value, const std::string& path);
Rect rect(const json& value, const std::string& path);
Size size(const json& value, const std::string& path);
Point point(const json& value, const std::string& path);
Pid pidValue(const json& value, const std::string& path);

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

}  // namespace tarvo::replay::reading
