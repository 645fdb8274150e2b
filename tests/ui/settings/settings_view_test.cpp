#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "ui/i18n/localized.h"
#include "ui/settings/settings_view.h"
#include "ui/support/fake_services.h"
#include "ui/support/recording_defaults.h"
#include "ui/updates/updates_section.h"

namespace tarvo::ui {
namespace {

class SettingsViewTest : public testing::Test {
  protected:
    SettingsViewTest() {
        Feature::registerDefaults(defaults);
        write("org.example.Editor", "Editor");
        write("org.example.Mail", "Mail");
        write("org.example.Browser", "Browser");
    }

    void write(const QString& id, const QByteArray& name) {
        QDir().mkpath(apps());
        QFile file(apps() + "/" + id + ".desktop");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=" + name + "\n");
    }
    QString apps() const { return root.filePath("applications"); }
    QString entry(const QString& id) const { return apps() + "/" + id + ".desktop"; }

    SettingsView::Services services() {
        return {defaults,
                store,
                login,
                updates,
                [this] { ++welcomeShown; },
                [this](const QString& start) {
                    startedIn = start;
                    return chosen;
                },
                {apps()}};
    }
    std::string excluded() const {
        return defaults.stringForKey(SettingKey::excludedApps).value_or("(absent)");
    }
    static QStringList names(const SettingsView& view) {
        QStringList out;
        for (auto* row : view.rows()) out << row->name();
        return out;
    }

    QTemporaryDir root;
    test::RecordingDefaults defaults;
    LanguageStore store{defaults};
    test::FakeLoginItem login;
    test::FakeUpdates updates;
    int welcomeShown = 0;
    std::optional<QStringList> chosen;
    QString startedIn;
};

TEST_F(SettingsViewTest, AnEmptyListSaysSoAndRemoveIsDisabled) {
    for (const char* stored : {"", "\n\n\n"}) {
        defaults.set(SettingKey::excludedApps, std::string(stored));
        SettingsView view(services());
        EXPECT_TRUE(view.rows().empty());
        EXPECT_FALSE(view.emptyListNote()->isHidden());
        EXPECT_FALSE(view.removeApp()->isEnabled());
    }
}

TEST_F(SettingsViewTest, AddingAppendsNewEntriesInChosenOrderAndSkipsKnownOnesAndNonEntries) {
    defaults.set(SettingKey::excludedApps, std::string("org.example.Editor\n\n"));
    SettingsView view(services());
    chosen = QStringList{entry("org.example.Mail"), root.filePath("notes.txt"),
                         entry("org.example.Editor"), entry("org.example.Browser")};
    defaults.clearWrites();

    view.addApp()->click();

    EXPECT_EQ(startedIn, apps());
    EXPECT_EQ(excluded(), "org.example.Editor\norg.example.Mail\norg.example.Browser");
    EXPECT_EQ(names(view), (QStringList{"Editor", "Mail", "Browser"}));
    EXPECT_TRUE(view.emptyListNote()->isHidden());
}

TEST_F(SettingsViewTest, AddingOnlyKnownAppsWritesTheListBackUnchangedAndCancelWritesNothing) {
    defaults.set(SettingKey::excludedApps, std::string("org.example.Editor\n\norg.example.Mail\n"));
    SettingsView view(services());
    defaults.clearWrites();

    view.addApp()->click();  // cancelled
    EXPECT_TRUE(defaults.writes().empty());

    chosen = QStringList{entry("org.example.Mail")};
    view.addApp()->click();
    EXPECT_EQ(excluded(), "org.example.Editor\norg.example.Mail");
}

TEST_F(SettingsViewTest, RemovingTheSelectedAppKeepsTheOthersInOrderAndClearsTheSelection) {
    defaults.set(SettingKey::excludedApps,
                 std::string("org.example.Editor\n\norg.example.Gone\norg.example.Mail"));
    SettingsView view(services());
    ASSERT_EQ(view.rows().size(), 3u);
    // An entry no longer installed shows its identifier and can be removed.
    EXPECT_EQ(view.rows()[1]->name(), "org.example.Gone");
    EXPECT_FALSE(view.removeApp()->isEnabled());

    QTest::mouseClick(view.rows()[1], Qt::LeftButton);
    QTest::mouseClick(view.rows()[1], Qt::LeftButton);  // a second click keeps it selected
    EXPECT_EQ(view.selectedApp(), "org.example.Gone");
    EXPECT_TRUE(view.rows()[1]->isSelected());
    EXPECT_FALSE(view.rows()[0]->isSelected());
    ASSERT_TRUE(view.removeApp()->isEnabled());

    view.removeApp()->click();

    EXPECT_EQ(excluded(), "org.example.Editor\norg.example.Mail");
    EXPECT_FALSE(view.selectedApp());
    EXPECT_FALSE(view.removeApp()->isEnabled());
    EXPECT_EQ(names(view), (QStringList{"Editor", "Mail"}));
}

TEST_F(SettingsViewTest, RestoreDefaultsResetsTheThreeDistancesOnly) {
    SettingsView view(services());
    view.swipeDistance()->drag(100);
    view.throwDistance()->drag(1100);
    view.titleBarHeight()->drag(30);
    view.toggle(Feature::pinch)->click();
    defaults.set(SettingKey::excludedApps, std::string("org.example.Mail"));
    EXPECT_DOUBLE_EQ(defaults.doubleForKey(SettingKey::swipeDistance), 100);
    EXPECT_DOUBLE_EQ(defaults.doubleForKey(SettingKey::throwDistance), 1100);
    EXPECT_DOUBLE_EQ(defaults.doubleForKey(SettingKey::titleBarHeight), 30);
    defaults.clearWrites();

    view.restoreDefaults()->click();

    EXPECT_DOUBLE_EQ(defaults.doubleForKey(SettingKey::swipeDistance), 40);
    EXPECT_DOUBLE_EQ(defaults.doubleForKey(SettingKey::throwDistance), 600);
    EXPECT_DOUBLE_EQ(defaults.doubleForKey(SettingKey::titleBarHeight), 52);
    EXPECT_DOUBLE_EQ(view.swipeDistance()->value(), 40);
    EXPECT_DOUBLE_EQ(view.throwDistance()->value(), 600);
    EXPECT_DOUBLE_EQ(view.titleBarHeight()->value(), 52);
    EXPECT_EQ(defaults.writes(),
              (std::vector<std::string>{"swipeDistance", "throwDistance", "titleBarHeight"}));
    EXPECT_FALSE(defaults.boolForKey("pinch"));
    EXPECT_FALSE(view.toggle(Feature::pinch)->isChecked());
}

TEST_F(SettingsViewTest, TheThrowSliderFollowsItsFeatureHereAndFromElsewhere) {
    SettingsView view(services());
    EXPECT_TRUE(view.throwDistance()->isEnabled());

    view.toggle(Feature::throwToDisplay)->click();
    EXPECT_FALSE(defaults.boolForKey("throwToDisplay"));
    EXPECT_FALSE(view.throwDistance()->isEnabled());

    // Switched back on by another part of the program while the window was
    // hidden: showing the window reads it again.
    defaults.set(std::string_view("throwToDisplay"), true);
    view.show();
    EXPECT_TRUE(view.throwDistance()->isEnabled());
    EXPECT_TRUE(view.toggle(Feature::throwToDisplay)->isChecked());
}

TEST_F(SettingsViewTest, TheTopAndCornerDragsAreOffUntilSwitchedOn) {
    SettingsView view(services());
    EXPECT_FALSE(view.dragToTopAndCorners()->isChecked());
    view.dragToTopAndCorners()->click();
    EXPECT_TRUE(defaults.boolForKey(SettingKey::dragToTopAndCorners));
    defaults.set(SettingKey::dragToTopAndCorners, false);
    view.show();
    EXPECT_FALSE(view.dragToTopAndCorners()->isChecked());
}

TEST_F(SettingsViewTest, OpeningWritesNothing) {
    defaults.clearWrites();
    SettingsView view(services());
    view.show();
    EXPECT_TRUE(defaults.writes().empty());
    EXPECT_TRUE(updates.calls.empty());
    EXPECT_TRUE(login.calls.empty());
}

TEST_F(SettingsViewTest, LaunchAtLoginRegistersAndAFailureShowsTheRealState) {
    {
        SettingsView view(services());
        EXPECT_FALSE(view.launchAtLogin()->isChecked());
        view.launchAtLogin()->click();
        EXPECT_EQ(login.calls, std::vector<std::string>{"register"});
        EXPECT_TRUE(view.launchAtLogin()->isChecked());
    }
    login.current = LoginItem::Status::notRegistered;
    login.failure = Message{"refused"};
    login.calls.clear();
    SettingsView view(services());
    view.launchAtLogin()->click();
    EXPECT_EQ(login.calls, std::vector<std::string>{"register"});
    EXPECT_FALSE(view.launchAtLogin()->isChecked());
}

// The toggle alone would flip back without a word. The reason stands under it in the
// interface language, with the path where the translation puts it, until a change succeeds.
TEST_F(SettingsViewTest, ShowWelcomeAgainAsksForTheWelcomeWindow) {
    SettingsView view(services());
    view.showWelcomeAgain()->click();
    EXPECT_EQ(welcomeShown, 1);
}

TEST_F(SettingsViewTest, ALanguageSwitchRebuildsTheFormAndForgetsTheSelection) {
    defaults.set(SettingKey::excludedApps, std::string("org.example.Editor\norg.example.Mail"));
    Localized localized(store, [this] { return new SettingsView(services()); });
    auto* before = dynamic_cast<SettingsView*>(localized.content());
    ASSERT_NE(before, nullptr);
    QTest::mouseClick(before->rows()[1], Qt::LeftButton);
    ASSERT_EQ(before->selectedApp(), "org.example.Mail");

    store.switchTo(AppLanguage::de);

    auto* after = dynamic_cast<SettingsView*>(localized.content());
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_FALSE(after->selectedApp());
    EXPECT_FALSE(after->removeApp()->isEnabled());
    EXPECT_EQ(after->removeApp()->text(), QStringLiteral("Entfernen"));
    EXPECT_EQ(after->toggle(Feature::snapAssist)->text(), QStringLiteral("Andock-Assistent"));
    // Application names are their own, never translated.
    EXPECT_EQ(after->rows()[0]->name(), "Editor");
}

// X11 has no haptic device: no switch for it, and the file keeps its value.
TEST_F(SettingsViewTest, NoHapticsSwitchAndTheSettingStays) {
    defaults.set(Feature(Feature::haptics).rawValue(), false);
    defaults.clearWrites();
    SettingsView view(services());
    EXPECT_EQ(view.toggle(Feature::haptics), nullptr);
    EXPECT_NE(view.toggle(Feature::snapAssist), nullptr);
    EXPECT_FALSE(defaults.boolForKey(Feature(Feature::haptics).rawValue()));
    EXPECT_TRUE(defaults.writes().empty());
}

// The three sliders' tracks are equally long in every language, however
// long the words at their ends.
TEST_F(SettingsViewTest, TheSliderTracksAreEquallyLong) {
    for (const auto language : allLanguages) {
        store.switchTo(language);
        SettingsView view(services());
        view.resize(480, 900);
        view.show();
        QCoreApplication::processEvents();
        const int track = view.swipeDistance()->slider()->width();
        EXPECT_EQ(view.throwDistance()->slider()->width(), track) << rawValue(language);
        EXPECT_EQ(view.titleBarHeight()->slider()->width(), track) << rawValue(language);
    }
}

TEST(UpdatesSection, TheToggleWritesOnlyTheUsersChangesAndCheckAsksTheService) {
    test::FakeUpdates updates;
    updates.automatic = false;
    UpdatesSection section(updates);
    EXPECT_FALSE(section.automatic()->isChecked());
    EXPECT_TRUE(updates.calls.empty());

    section.automatic()->click();
    section.automatic()->click();
    section.checkNow()->click();
    EXPECT_EQ(updates.calls, (std::vector<std::string>{"automatic on", "automatic off", "check"}));
}

TEST(UpdatesSection, VersionShowsTheProgramsVersionVerbatimOrNothing) {
    test::FakeUpdates updates;
    QCoreApplication::setApplicationVersion(QString());
    EXPECT_EQ(UpdatesSection(updates).version()->text(), QString());
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.0-rc<1>"));
    EXPECT_EQ(UpdatesSection(updates).version()->text(), QStringLiteral("1.2.0-rc<1>"));
    QCoreApplication::setApplicationVersion(QString());
}

}  // namespace
}  // namespace tarvo::ui
