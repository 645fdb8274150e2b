#include "core/shortcut.h"

#include <gtest/gtest.h>

#include <set>

#include "core/memory_defaults.h"

namespace tarvo {
namespace {

TEST(KeyComboTest, ReadsWhatPeopleWriteAndWritesItOneWay) {
    struct Case {
        std::string_view text;
        std::optional<std::string_view> canonical;
    };
    const Case cases[] = {
        {"Ctrl+Alt+Super+Left", "Ctrl+Alt+Super+Left"},
        {"super+alt+ctrl+left", "Ctrl+Alt+Super+Left"},
        {"Control + Meta + u", "Ctrl+Super+U"},
        {"<Primary>", std::nullopt},
        {"Win+Shift+Page_Up", "Shift+Super+Page_Up"},
        {"Alt+F4", "Alt+F4"},
        {"Ctrl+A", "Ctrl+A"},
        // A bare key, or Shift alone, would take a key from every program's
        // typing.
        {"Left", std::nullopt},
        {"Shift+a", std::nullopt},
        // Malformed or hostile.
        {"", std::nullopt},
        {"Ctrl+", std::nullopt},
        {"+Left", std::nullopt},
        {"Ctrl+Ctrl+Left", std::nullopt},
        {"Ctrl+Left+Right", std::nullopt},
        {"Ctrl+Banana", std::nullopt},
        {"Ctrl+Alt", std::nullopt},
        {std::string_view("Ctrl+\0Left", 10), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const auto combo = KeyCombo::parse(c.text);
        ASSERT_EQ(combo.has_value(), c.canonical.has_value());
        if (!combo) continue;
        EXPECT_EQ(combo->text(), *c.canonical);
        EXPECT_EQ(KeyCombo::parse(combo->text()), combo) << "the canonical text reads back";
    }
}

TEST(ShortcutDefaultsTest, DefaultsAreDistinctAndReadBack) {
    std::set<std::string> seen;
    for (ShortcutAction a : ShortcutAction::allCases) {
        const KeyCombo combo = Shortcuts::defaultCombo(a);
        EXPECT_TRUE(seen.insert(combo.text()).second) << combo.text() << " is given twice";
        EXPECT_EQ(KeyCombo::parse(combo.text()), combo);
        EXPECT_EQ(ShortcutAction::fromName(a.name()), a);
    }
    EXPECT_EQ(ShortcutAction(ShortcutAction::topRight).position(), SnapPosition::topRight);
    EXPECT_EQ(ShortcutAction(ShortcutAction::swap).position(), std::nullopt);
}

TEST(ShortcutSettingsTest, StoredValuesOrTheDefault) {
    MemoryDefaults defaults;
    Shortcuts::registerDefaults(defaults);
    const ShortcutAction left = ShortcutAction::left;
    EXPECT_TRUE(defaults.boolForKey(SettingKey::shortcutsEnabled));
    // A settings file from before the shortcuts: the defaults.
    EXPECT_EQ(Shortcuts::current(defaults, left), Shortcuts::defaultCombo(left));

    struct Case {
        DefaultsValue stored;
        std::optional<std::string> expected;  // none: no shortcut
    };
    const Case cases[] = {
        {std::string("Alt+Super+h"), "Alt+Super+H"},
        {std::string(""), std::nullopt},
        {std::string("   "), std::nullopt},
        {std::string("Ctrl+Nope"), "Ctrl+Alt+Super+Left"},
        {std::string("h"), "Ctrl+Alt+Super+Left"},
        {42.0, "Ctrl+Alt+Super+Left"},
        {true, "Ctrl+Alt+Super+Left"},
        {std::vector<std::string>{"Ctrl+a"}, "Ctrl+Alt+Super+Left"},
    };
    for (const Case& c : cases) {
        defaults.set(left.settingKey(), c.stored);
        const auto combo = Shortcuts::current(defaults, left);
        ASSERT_EQ(combo.has_value(), c.expected.has_value());
        if (combo) {
            EXPECT_EQ(combo->text(), *c.expected);
        }
    }

    Shortcuts::store(defaults, left, std::nullopt);
    EXPECT_EQ(Shortcuts::current(defaults, left), std::nullopt);
    Shortcuts::store(defaults, left, KeyCombo{KeyCombo::super, "F3"});
    EXPECT_EQ(Shortcuts::current(defaults, left)->text(), "Super+F3");
    Shortcuts::reset(defaults, left);
    EXPECT_EQ(defaults.storedValue(left.settingKey()), std::nullopt);
    EXPECT_EQ(Shortcuts::current(defaults, left), Shortcuts::defaultCombo(left));
}

}  // namespace
}  // namespace tarvo
