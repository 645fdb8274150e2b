#include "core/feature.h"

#include "core/tr.h"

namespace tarvo {
namespace {

struct Names {
    std::string_view raw;
    std::string_view title;
};

constexpr std::array<Names, 6> names{{
    {"snapAssist", "Snap Assist"},
    {"swapWindows", "Swap Windows"},
    {"haptics", "Haptic Feedback"},
    {"cycleSizes", "Cycle Sizes"},
    {"throwToDisplay", "Throw to Other Display"},
    {"pinch", "Pinch to Maximize & Center"},
}};

}  // namespace

const std::array<Feature, 6> Feature::allCases{snapAssist, swapWindows,    haptics,
                                               cycleSizes, throwToDisplay, pinch};

std::optional<Feature> Feature::fromRawValue(std::string_view raw) {
    for (Feature f : allCases) {
        if (f.rawValue() == raw) return f;
    }
    return std::nullopt;
}

std::string_view Feature::rawValue() const {
    return names[value_].raw;
}
std::string_view Feature::englishTitle() const {
    return names[value_].title;
}
std::string Feature::title(const Translator& translator) const {
    return translator.tr(englishTitle());
}

void Feature::registerDefaults(Defaults& defaults) {
    std::map<std::string, DefaultsValue> values;
    for (Feature f : allCases) values.emplace(std::string(f.rawValue()), true);
    values.emplace(std::string(SettingKey::swipeDistance), 40.0);
    values.emplace(std::string(SettingKey::throwDistance), 600.0);
    values.emplace(std::string(SettingKey::titleBarHeight), 52.0);
    values.emplace(std::string(SettingKey::dragToTopAndCorners), false);
    defaults.registerDefaults(values);
}

namespace Setting {

std::vector<std::string> excludedBundleIDs(const Defaults& defaults) {
    const std::string stored = defaults.stringForKey(SettingKey::excludedApps).value_or("");
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= stored.size()) {
        std::size_t end = stored.find('\n', start);
        if (end == std::string::npos) end = stored.size();
        if (end > start) ids.emplace_back(stored.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

}  // namespace Setting

}  // namespace tarvo
