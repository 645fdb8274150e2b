#include "core/defaults.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/memory_defaults.h"

namespace tarvo {
namespace {

class DefaultsTest : public testing::Test {
  protected:
    void SetUp() override {
        defaults.registerDefaults({{"swipeDistance", 40.0},
                                   {"snapAssist", true},
                                   {"appLanguage", std::string("en")},
                                   {"AppleLanguages", std::vector<std::string>{"en"}}});
    }
    MemoryDefaults defaults;
};

// A stored value that does not read as the type asked for must behave as if
// the key had no value of its own: the registered default applies.
TEST_F(DefaultsTest, UnreadableStoredValuesFallBackToTheRegisteredDefault) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<DefaultsValue> badDistances{std::string("abc"),
                                                  std::string("nan"),
                                                  std::string("inf"),
                                                  std::string("-inf"),
                                                  std::string("12px"),
                                                  std::string("+-12"),
                                                  std::string("+"),
                                                  std::string(""),
                                                  std::numeric_limits<double>::quiet_NaN(),
                                                  inf,
                                                  true,
                                                  std::vector<std::string>{"40"}};
    for (const auto& bad : badDistances) {
        defaults.set("swipeDistance", bad);
        EXPECT_EQ(defaults.doubleForKey("swipeDistance"), 40.0)
            << testing::PrintToString(bad.index());
    }
    for (const auto& bad : std::vector<DefaultsValue>{std::string("abc"), std::string("2"), 0.5,
                                                      std::vector<std::string>{}}) {
        defaults.set("snapAssist", bad);
        EXPECT_TRUE(defaults.boolForKey("snapAssist"));
    }
    defaults.set("appLanguage", std::vector<std::string>{"de"});
    EXPECT_EQ(defaults.stringForKey("appLanguage"), "en");
    defaults.set("AppleLanguages", std::string("de"));
    EXPECT_EQ(defaults.stringArrayForKey("AppleLanguages"), std::vector<std::string>{"en"});
}

TEST_F(DefaultsTest, TextualValuesParseAsTheirType) {
    // Stores that keep only text hand these back.
    defaults.set("swipeDistance", std::string(" 75.5 "));
    EXPECT_EQ(defaults.doubleForKey("swipeDistance"), 75.5);
    defaults.set("swipeDistance", std::string("+50"));
    EXPECT_EQ(defaults.doubleForKey("swipeDistance"), 50);
    for (const char* off : {"false", "NO", "0", "False", "off", "0.0", " Off "}) {
        defaults.set("snapAssist", std::string(off));
        EXPECT_FALSE(defaults.boolForKey("snapAssist")) << off;
    }
    for (const char* on : {"yes", "1", "1.0", "ON"}) {
        defaults.set("snapAssist", std::string(on));
        EXPECT_TRUE(defaults.boolForKey("snapAssist")) << on;
    }
    defaults.set("snapAssist", std::string("true"));
    EXPECT_TRUE(defaults.boolForKey("snapAssist"));
}

TEST_F(DefaultsTest, AbsentKeysWithoutRegistrationReadEmpty) {
    EXPECT_FALSE(defaults.boolForKey("onboardingDone"));
    EXPECT_EQ(defaults.doubleForKey("nothing"), 0.0);
    EXPECT_EQ(defaults.stringForKey("excludedApps"), std::nullopt);
    defaults.set("onboardingDone", std::string("abc"));
    EXPECT_FALSE(defaults.boolForKey("onboardingDone"));
}

TEST_F(DefaultsTest, BadValueLosesNoOtherKey) {
    defaults.set("swipeDistance", std::string("abc"));
    defaults.set("throwDistance", 900.0);
    EXPECT_EQ(defaults.doubleForKey("throwDistance"), 900.0);
    EXPECT_EQ(defaults.storedValue("swipeDistance"), DefaultsValue(std::string("abc")))
        << "an unreadable value is kept as the user left it";
}

}  // namespace
}  // namespace tarvo
