#include "core/defaults.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace tarvo {
namespace {

std::string lowercase(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

void Defaults::registerDefaults(const std::map<std::string, DefaultsValue>& values) {
    std::lock_guard lock(registrationMutex_);
    for (const auto& [key, value] : values) registration_[key] = value;
}

std::optional<DefaultsValue> Defaults::registered(std::string_view key) const {
    std::lock_guard lock(registrationMutex_);
    const auto it = registration_.find(key);
    if (it == registration_.end()) return std::nullopt;
    return it->second;
}

template <typename T, typename Parse>
std::optional<T> Defaults::read(std::string_view key, Parse parse) const {
    if (const auto own = storedValue(key)) {
        if (auto value = parse(*own)) return value;
    }
    if (const auto fallback = registered(key)) return parse(*fallback);
    return std::nullopt;
}

bool Defaults::boolForKey(std::string_view key) const {
    return read<bool>(key, &Defaults::asBool).value_or(false);
}

double Defaults::doubleForKey(std::string_view key) const {
    return read<double>(key, &Defaults::asDouble).value_or(0.0);
}

std::optional<std::string> Defaults::stringForKey(std::string_view key) const {
    return read<std::string>(key, &Defaults::asString);
}

std::optional<std::vector<std::string>> Defaults::stringArrayForKey(std::string_view key) const {
    return read<std::vector<std::string>>(key, &Defaults::asStringArray);
}

std::optional<bool> Defaults::asBool(const DefaultsValue& v) {
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    if (const double* d = std::get_if<double>(&v)) {
        if (*d == 0) return false;
        if (*d == 1) return true;
        return std::nullopt;
    }
    if (const auto* s = std::get_if<std::string>(&v)) {
        const std::string word = lowercase(trimmed(*s));
        if (word == "true" || word == "yes" || word == "on") return true;
        if (word == "false" || word == "no" || word == "off") return false;
        // A number written by hand ("0", "1.0") means what it would as a number.
        if (const auto number = asDouble(*s)) return asBool(*number);
    }
    return std::nullopt;
}

std::optional<double> Defaults::asDouble(const DefaultsValue& v) {
    double value = 0;
    if (const double* d = std::get_if<double>(&v)) {
        value = *d;
    } else if (const auto* s = std::get_if<std::string>(&v)) {
        std::string_view text = trimmed(*s);
        // from_chars takes no plus sign; a hand-written "+50" is still 50.
        if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
            text.remove_prefix(1);
        }
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::string> Defaults::asString(const DefaultsValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return std::nullopt;
}

std::optional<std::vector<std::string>> Defaults::asStringArray(const DefaultsValue& v) {
    if (const auto* list = std::get_if<std::vector<std::string>>(&v)) return *list;
    return std::nullopt;
}

}  // namespace tarvo
