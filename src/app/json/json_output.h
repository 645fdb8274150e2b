#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace tarvo::jsonl {

// The shortest text that reads back as exactly `value`, laid out the way
// JavaScript prints numbers: plain digits from 1e-7 up to 1e21 ("720",
// "703.3333333333333", "-155", "0.000001"), an exponent outside that range
// ("1e+21", "1.5e-7"). Negative zero prints as "0". `value` must be finite.
std::string formatNumber(double value);

// One compact line of JSON (no spaces, no line feed) with object members in
// insertion order and every floating-point number printed by formatNumber.
std::string toJsonLine(const nlohmann::ordered_json& value);

}  // namespace tarvo::jsonl
