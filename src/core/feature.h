#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/defaults.h"
#include "core/tr.h"

namespace tarvo {

// The six switchable features; each is a bool in the settings store under
// its raw value.
class Feature {
  public:
    enum Value : std::uint8_t {
        snapAssist,
        swapWindows,
        haptics,
        cycleSizes,
        throwToDisplay,
        pinch,
    };

    constexpr Feature(Value v) : value_(v) {}  // NOLINT: implicit by design
    constexpr operator Value() const { return value_; }

    static const std::array<Feature, 6> allCases;

    // Exact, case-sensitive match of a raw value.
    static std::optional<Feature> fromRawValue(std::string_view raw);
    std::string_view rawValue() const;
    std::string_view englishTitle() const;
    std::string title(const Translator& translator) const;

    // Registers every feature as on, the three gesture distances and the
    // top-and-corner drags as off; called
    // once at start, before anything reads a setting.
    static void registerDefaults(Defaults& defaults);

  private:
    Value value_;
};

// Keys of the stored settings that are not feature switches.
namespace SettingKey {
inline constexpr std::string_view swipeDistance = "swipeDistance";
inline constexpr std::string_view throwDistance = "throwDistance";
inline constexpr std::string_view titleBarHeight = "titleBarHeight";
inline constexpr std::string_view excludedApps = "excludedApps";
// Off by default: a title-bar drag to the top edge maximizes and one into a
// screen corner snaps that quarter.
inline constexpr std::string_view dragToTopAndCorners = "dragToTopAndCorners";
inline constexpr std::string_view onboardingDone = "onboardingDone";
inline constexpr std::string_view appLanguage = "appLanguage";
inline constexpr std::string_view appleLanguages = "AppleLanguages";
}  // namespace SettingKey

namespace Setting {

// Application identities in which gestures are off, decoded from the
// line-feed separated "excludedApps" at every call. Empty pieces are dropped;
// nothing is trimmed and duplicates stay.
std::vector<std::string> excludedBundleIDs(const Defaults& defaults);

}  // namespace Setting

}  // namespace tarvo
