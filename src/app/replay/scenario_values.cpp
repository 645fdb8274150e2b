#include "app/replay/scenario_values.h"

#include <algorithm>
#include <cmath>

#include "app/json/json_output.h"

namespace tarvo::replay::reading {

using jsonl::formatNumber;

[[noreturn]] void fail(const std::string& path, const std::string& message) {
    throw ScenarioError(path, message);
}

namespace {

// The first characters of a name that can be as long as the file: enough to
// find it, never a character cut in half.
constexpr std::size_t shownCharacters = 40;
std::string_view excerpt(std::string_view text) {
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size() && characters < shownCharacters;
         ++characters) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

}  // namespace

std::string inQuotes(std::string_view text) {
    const std::string_view shown = excerpt(text);
    return json(std::string(shown)).dump() + (shown.size() < text.size() ? "..." : "");
}

std::string member(const std::string& path, std::string_view key) {
    const std::string_view shown = excerpt(key);
    std::string name(shown);
    if (shown.size() < key.size()) name += "...";
    return path.empty() ? name : path + "." + name;
}

std::string element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

namespace {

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

// A list of `count` coordinates or lengths. Their range keeps every sum and
// product the window logic forms finite.
std::vector<double> numbers(const json& value, const std::string& path, std::size_t count,
                            std::string_view shape) {
    if (!value.is_array() || value.size() != count) wrongKind(value, path, shape);
    std::vector<double> result;
    for (std::size_t i = 0; i < count; ++i) result.push_back(bounded(value[i], element(path, i)));
    return result;
}

}  // namespace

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

double bounded(const json& value, const std::string& path) {
    const double n = number(value, path);
    if (std::abs(n) > maximumCoordinate) {
        fail(path, "expected a number from -1e9 to 1e9, got " + formatNumber(n));
    }
    return n;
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

}  // namespace tarvo::replay::reading
