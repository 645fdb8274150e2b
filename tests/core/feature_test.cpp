#include "core/feature.h"

#include <gtest/gtest.h>

#include "core/memory_defaults.h"

namespace tarvo {
namespace {

TEST(Feature, CasesRawValuesAndTitlesInOrder) {
    const std::vector<std::pair<std::string_view, std::string_view>> expected{
        {"snapAssist", "Snap Assist"},
        {"swapWindows", "Swap Windows"},
        {"haptics", "Haptic Feedback"},
        {"cycleSizes", "Cycle Sizes"},
        {"throwToDisplay", "Throw to Other Display"},
        {"pinch", "Pinch to Maximize & Center"}};
    ASSERT_EQ(Feature::allCases.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Feature f = Feature::allCases[i];
        EXPECT_EQ(f.rawValue(), expected[i].first);
        EXPECT_EQ(f.title(Translator{}), expected[i].second);
        EXPECT_EQ(Feature::fromRawValue(expected[i].first), f);
    }
    for (const char* wrong : {"SnapAssist", "pinch ", "", "PINCH"}) {
        EXPECT_EQ(Feature::fromRawValue(wrong), std::nullopt) << wrong;
    }
}

TEST(Feature, FreshStoreReadsTheRegisteredDefaults) {
    MemoryDefaults defaults;
    Feature::registerDefaults(defaults);
    for (Feature f : Feature::allCases) EXPECT_TRUE(defaults.boolForKey(f.rawValue()));
    EXPECT_EQ(defaults.doubleForKey(SettingKey::swipeDistance), 40.0);
    EXPECT_EQ(defaults.doubleForKey(SettingKey::throwDistance), 600.0);
    EXPECT_EQ(defaults.doubleForKey(SettingKey::titleBarHeight), 52.0);
    EXPECT_FALSE(defaults.boolForKey(SettingKey::onboardingDone));
    EXPECT_TRUE(Setting::excludedBundleIDs(defaults).empty());
    for (Feature f : Feature::allCases) {
        EXPECT_EQ(defaults.storedValue(f.rawValue()), std::nullopt)
            << "registration writes nothing";
    }
}

TEST(Feature, UserValueSurvivesReRegistration) {
    MemoryDefaults defaults;
    Feature::registerDefaults(defaults);
    defaults.set("haptics", false);
    defaults.set("swipeDistance", 80.0);
    Feature::registerDefaults(defaults);  // the next start
    EXPECT_FALSE(defaults.boolForKey("haptics"));
    EXPECT_EQ(defaults.doubleForKey("swipeDistance"), 80.0);
    defaults.removeObject("haptics");
    EXPECT_TRUE(defaults.boolForKey("haptics"));
}

TEST(Setting, ExcludedBundleIDsSplitAtLineFeeds) {
    struct Case {
        const char* stored;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases{
        {"org.gnome.Terminal\n\norg.mozilla.firefox\n",
         {"org.gnome.Terminal", "org.mozilla.firefox"}},
        {"\n\n\n", {}},
        {"", {}},
        {" xterm\nxterm\nxterm", {" xterm", "xterm", "xterm"}},
        {"a\r\nb", {"a\r", "b"}},
    };
    for (const Case& c : cases) {
        MemoryDefaults defaults;
        defaults.set(SettingKey::excludedApps, std::string(c.stored));
        EXPECT_EQ(Setting::excludedBundleIDs(defaults), c.ids) << testing::PrintToString(c.stored);
    }
}

}  // namespace
}  // namespace tarvo
