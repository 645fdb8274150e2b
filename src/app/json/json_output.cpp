#include "app/json/json_output.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace tarvo::jsonl {

std::string formatNumber(double value) {
    if (!std::isfinite(value)) throw std::invalid_argument("formatNumber: not a finite number");
    if (value == 0) return "0";

    // The shortest digits that round-trip, in scientific form: "-7.033e+02".
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (result.ec != std::errc()) throw std::runtime_error("formatNumber: cannot format");
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));

    const bool negative = text.front() == '-';
    const std::size_t e = text.find('e');
    std::string digits;
    for (const char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
        if (c != '.') digits.push_back(c);
    }
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

    // With value = 0.d1d2...dk × 10^n: k digits, n the decimal point's place.
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;
    std::string out = negative ? "-" : "";
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, static_cast<std::size_t>(n));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out += digits.front();
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += n - 1 < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

namespace {

// Text that is not valid UTF-8 (a window title in a legacy encoding) is
// printed with replacement characters rather than ending the run.
std::string dumped(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void append(std::string& out, const nlohmann::ordered_json& value) {
    switch (value.type()) {
        case nlohmann::ordered_json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : value.items()) {
                if (!first) out += ',';
                first = false;
                out += dumped(nlohmann::ordered_json(key));
                out += ':';
                append(out, member);
            }
            out += '}';
            break;
        }
        case nlohmann::ordered_json::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& element : value) {
                if (!first) out += ',';
                first = false;
                append(out, element);
            }
            out += ']';
            break;
        }
        case nlohmann::ordered_json::value_t::number_float:
            out += formatNumber(value.get<double>());
            break;
        default:
            out += dumped(value);
            break;
    }
}

}  // namespace

std::string toJsonLine(const nlohmann::ordered_json& value) {
    std::string out;
    append(out, value);
    return out;
}

}  // namespace tarvo::jsonl
