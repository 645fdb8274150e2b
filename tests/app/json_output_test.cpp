#include "app/json/json_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "core/snap_position.h"
#include "windows/window_snapper.h"

namespace tarvo::jsonl {
namespace {

TEST(ReplayNumbers, PrintsTheShortestTextTheWayJavaScriptDoes) {
    const std::vector<std::pair<double, std::string>> cases{
        {720, "720"},
        {-155, "-155"},
        {437.5, "437.5"},
        {1055 * cycleFractions[1], "703.3333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-0.0, "0"},
        {1e20, "100000000000000000000"},
        {1e21, "1e+21"},
        {0.000001, "0.000001"},
        {1.5e-7, "1.5e-7"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(formatNumber(value), text) << text;
}

// The fewest significant digits with which printf's %g reads back exactly.
int shortestDigits(double value) {
    for (int precision = 1; precision <= 17; ++precision) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value) return precision;
    }
    return 17;
}

int significantDigits(const std::string& text) {
    std::string digits;
    for (const char c : text.substr(0, text.find('e'))) {
        if (c >= '0' && c <= '9') digits.push_back(c);
    }
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    return static_cast<int>(digits.size());
}

TEST(ReplayNumbers, ThirdsAndAnimationFramesReadBackExactlyWithTheFewestDigits) {
    std::vector<double> values;
    for (const double extent : {875.0, 1055.0, 1080.0, 805.0, 1437.0, 1e-3, 3.3e9}) {
        for (const double f : cycleFractions) {
            values.push_back(extent * f);
            values.push_back(-extent * f);
            values.push_back(25 + extent * f);
        }
        for (int tick = 1; tick < 12; ++tick) {
            values.push_back(extent * WindowSnapper::eased(tick / 12.0));
        }
    }
    for (const double value : values) {
        const std::string text = formatNumber(value);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
        EXPECT_EQ(significantDigits(text), shortestDigits(value)) << text;
    }
}

TEST(ReplayNumbers, RefusesNonFiniteValues) {
    EXPECT_THROW(formatNumber(std::nan("")), std::invalid_argument);
    EXPECT_THROW(formatNumber(std::numeric_limits<double>::infinity()), std::invalid_argument);
}

TEST(ReplayJsonLine, KeepsInsertionOrderAndPrintsEveryFloatTheSameWay) {
    nlohmann::ordered_json line;
    line["zeta"] = nlohmann::ordered_json::array({0.0, 25.0, 2.0 / 3.0});
    line["alpha"]["step"] = 2;
    line["alpha"]["id"] = "w\"1\n";
    line["empty"] = nlohmann::ordered_json::object();
    line["none"] = nullptr;
    EXPECT_EQ(toJsonLine(line),
              R"({"zeta":[0,25,0.6666666666666666],"alpha":{"step":2,"id":"w\"1\n"},)"
              R"("empty":{},"none":null})");
}

}  // namespace
}  // namespace tarvo::jsonl
