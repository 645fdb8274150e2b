#include "ui/settings/shortcuts_section.h"

#include <gtest/gtest.h>

#include <QTest>

#include "ui/support/recording_defaults.h"

namespace tarvo::ui {
namespace {

TEST(ComboFromKey, TakesWhatAShortcutMayBe) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<std::string> expected;
    };
    const Qt::KeyboardModifiers ctrlAltMeta =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const Case cases[] = {
        {Qt::Key_Left, ctrlAltMeta, "Ctrl+Alt+Super+Left"},
        {Qt::Key_U, ctrlAltMeta, "Ctrl+Alt+Super+U"},
        {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+A"},
        {Qt::Key_7, Qt::MetaModifier | Qt::KeypadModifier, "Super+KP_7"},
        {Qt::Key_7, Qt::MetaModifier, "Super+7"},
        {Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, "Alt+KP_Enter"},
        {Qt::Key_PageDown, Qt::AltModifier, "Alt+Page_Down"},
        {Qt::Key_F12, Qt::ControlModifier, "Ctrl+F12"},
        // A modifier on its own, a symbol reached through Shift, a key
        // without Ctrl, Alt or Super: not a shortcut.
        {Qt::Key_Control, Qt::ControlModifier, std::nullopt},
        {Qt::Key_Meta, Qt::MetaModifier, std::nullopt},
        {Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier, std::nullopt},
        {Qt::Key_Left, Qt::ShiftModifier, std::nullopt},
        {Qt::Key_Left, Qt::NoModifier, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto combo = comboFromKey(c.key, c.modifiers);
        EXPECT_EQ(combo ? std::optional(combo->text()) : std::nullopt, c.expected) << c.key;
    }
}

class FakeControl final : public ShortcutControl {
  public:
    void reload() override { calls.push_back("reload"); }
    void suspend() override { calls.push_back("suspend"); }
    std::optional<ShortcutState> state(ShortcutAction action) const override {
        const auto it = states.find(action);
        return it == states.end() ? std::nullopt : std::optional(it->second);
    }
    std::vector<std::string> calls;
    std::map<ShortcutAction::Value, ShortcutState> states;
};

class ShortcutsSectionTest : public testing::Test {
  protected:
    ShortcutsSectionTest() { Shortcuts::registerDefaults(defaults); }
    std::string stored(ShortcutAction action) const {
        const auto value = defaults.storedValue(action.settingKey());
        return value ? Defaults::asString(*value).value_or("(not text)") : "(absent)";
    }

    test::RecordingDefaults defaults;
    FakeControl control;
};

TEST_F(ShortcutsSectionTest, ShowsEachShortcutAndWhatAnotherProgramTook) {
    control.states = {{ShortcutAction::left, ShortcutState::active},
                      {ShortcutAction::center, ShortcutState::taken}};
    Shortcuts::store(defaults, ShortcutAction::swap, std::nullopt);
    defaults.clearWrites();
    ShortcutsSection section(defaults, &control);
    EXPECT_TRUE(defaults.writes().empty()) << "showing writes nothing";
    EXPECT_TRUE(section.enabled()->isChecked());
    EXPECT_EQ(section.recorder(ShortcutAction::left)->text(), "Ctrl+Alt+Super+Left");
    EXPECT_EQ(section.recorder(ShortcutAction::swap)->text(), "None");
    EXPECT_FALSE(section.clear(ShortcutAction::swap)->isEnabled());
    EXPECT_TRUE(section.reset(ShortcutAction::swap)->isEnabled());
    EXPECT_FALSE(section.reset(ShortcutAction::left)->isEnabled()) << "it is the default";
    EXPECT_TRUE(section.state(ShortcutAction::left)->isHidden());
    EXPECT_FALSE(section.state(ShortcutAction::center)->isHidden());
    EXPECT_EQ(section.state(ShortcutAction::center)->text(), "Taken by another program");
}

TEST_F(ShortcutsSectionTest, RecordingTakesTheNextShortcutAndEscapeKeepsTheOldOne) {
    ShortcutsSection section(defaults, &control);
    section.show();
    ShortcutRecorder* recorder = section.recorder(ShortcutAction::topLeft);
    recorder->click();
    EXPECT_TRUE(recorder->isRecording());
    EXPECT_EQ(control.calls, std::vector<std::string>{"suspend"})
        << "the registered shortcuts go while a new one is recorded";

    // Not a shortcut: the recording goes on.
    QTest::keyClick(recorder, Qt::Key_H);
    QTest::keyClick(recorder, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(recorder->isRecording());
    EXPECT_EQ(stored(ShortcutAction::topLeft), "(absent)");

    QTest::keyClick(recorder, Qt::Key_H, Qt::AltModifier | Qt::MetaModifier);
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(stored(ShortcutAction::topLeft), "Alt+Super+H");
    EXPECT_EQ(recorder->text(), "Alt+Super+H");
    EXPECT_EQ(control.calls, (std::vector<std::string>{"suspend", "reload"}));

    recorder->click();
    QTest::keyClick(recorder, Qt::Key_Escape);
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(stored(ShortcutAction::topLeft), "Alt+Super+H");
    EXPECT_EQ(recorder->text(), "Alt+Super+H");
    EXPECT_EQ(control.calls.back(), "reload") << "cancelling registers them again";
}

TEST_F(ShortcutsSectionTest, ClearResetAndTheSwitchWriteAndRegisterAgain) {
    ShortcutsSection section(defaults, &control);
    section.clear(ShortcutAction::maximize)->click();
    EXPECT_EQ(stored(ShortcutAction::maximize), "");
    EXPECT_EQ(section.recorder(ShortcutAction::maximize)->text(), "None");
    section.reset(ShortcutAction::maximize)->click();
    EXPECT_EQ(stored(ShortcutAction::maximize), "(absent)");
    EXPECT_EQ(section.recorder(ShortcutAction::maximize)->text(), "Ctrl+Alt+Super+Return");

    section.enabled()->click();
    EXPECT_FALSE(defaults.boolForKey(SettingKey::shortcutsEnabled));
    EXPECT_FALSE(section.recorder(ShortcutAction::left)->isEnabled());
    EXPECT_EQ(control.calls, std::vector<std::string>(3, "reload"));

    // Without a control (no global shortcuts here) the settings are still written.
    ShortcutsSection alone(defaults, nullptr);
    alone.enabled()->click();
    alone.clear(ShortcutAction::left)->click();
    EXPECT_EQ(stored(ShortcutAction::left), "");
}

}  // namespace
}  // namespace tarvo::ui
