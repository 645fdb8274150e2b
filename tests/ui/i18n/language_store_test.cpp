#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/feature.h"
#include "core/snap_position.h"
#include "ui/i18n/language_store.h"
#include "ui/support/recording_defaults.h"

namespace tarvo::ui {
namespace {

using test::RecordingDefaults;

TEST(LanguageStore, StartsInTheSavedLanguageAndFallsBackToEnglish) {
    struct Case {
        std::optional<std::string> stored;
        AppLanguage expected;
    };
    const Case cases[] = {
        {std::nullopt, AppLanguage::en}, {"de", AppLanguage::de}, {"es", AppLanguage::es},
        {"it", AppLanguage::en},         {"DE", AppLanguage::en}, {"", AppLanguage::en},
    };
    for (const auto& c : cases) {
        RecordingDefaults defaults;
        if (c.stored) defaults.set(SettingKey::appLanguage, *c.stored);
        LanguageStore store(defaults);
        EXPECT_EQ(store.language(), c.expected) << c.stored.value_or("(absent)");
    }
}

TEST(LanguageStore, SwitchWritesTheLanguageAndMirrorsItThenNotifies) {
    RecordingDefaults defaults;
    LanguageStore store(defaults);
    QString seenInObserver;
    int notified = 0;
    auto subscription = store.observeLanguage([&](const AppLanguage&) {
        ++notified;
        // Whatever an observer builds is already in the new language.
        seenInObserver = QCoreApplication::translate("Tarvo", "Tarvo Settings");
    });

    store.switchTo(AppLanguage::de);

    EXPECT_EQ(notified, 1);
    EXPECT_EQ(seenInObserver, QStringLiteral("Tarvo-Einstellungen"));
    EXPECT_EQ(defaults.stringForKey(SettingKey::appLanguage), "de");
    EXPECT_EQ(defaults.stringArrayForKey(SettingKey::appleLanguages),
              std::vector<std::string>{"de"});
    EXPECT_EQ(store.string("Left"), QStringLiteral("Links"));
}

TEST(LanguageStore, SwitchingToTheCurrentLanguageWritesNothingAndNotifiesNobody) {
    RecordingDefaults defaults;
    defaults.set(SettingKey::appLanguage, std::string("fr"));
    LanguageStore store(defaults);
    defaults.clearWrites();
    int notified = 0;
    auto subscription = store.observeLanguage([&](const AppLanguage&) { ++notified; });

    store.switchTo(AppLanguage::fr);

    EXPECT_TRUE(defaults.writes().empty());
    EXPECT_EQ(notified, 0);
}

TEST(LanguageStore, ApplyWritesTheCurrentLanguageAsTheOnlyPreferredOne) {
    RecordingDefaults defaults;
    defaults.set(SettingKey::appLanguage, std::string("es"));
    LanguageStore store(defaults);
    store.apply();
    EXPECT_EQ(defaults.stringArrayForKey(SettingKey::appleLanguages),
              std::vector<std::string>{"es"});
}

TEST(LanguageStore, CoreTranslatorFollowsSwitchesThroughTheSameCatalogue) {
    RecordingDefaults defaults;
    LanguageStore store(defaults);
    Translator translator;
    store.installInto(translator);

    EXPECT_EQ(SnapPosition(SnapPosition::topLeft).title(translator), "Top Left");
    store.switchTo(AppLanguage::fr);
    EXPECT_EQ(SnapPosition(SnapPosition::topLeft).title(translator), "En haut à gauche");
    EXPECT_EQ(Feature(Feature::swapWindows).title(translator), "Échanger les fenêtres");
    store.switchTo(AppLanguage::es);
    EXPECT_EQ(SnapPosition(SnapPosition::center).title(translator), "Centrar");
}

TEST(LanguageStore, ATextWithoutTranslationShowsItsEnglishWording) {
    RecordingDefaults defaults;
    defaults.set(SettingKey::appLanguage, std::string("de"));
    LanguageStore store(defaults);
    EXPECT_EQ(store.string("No such text in any catalogue"),
              QStringLiteral("No such text in any catalogue"));
}

TEST(LanguageStore, GoingAwayLeavesTheApplicationInEnglish) {
    RecordingDefaults defaults;
    defaults.set(SettingKey::appLanguage, std::string("de"));
    {
        LanguageStore store(defaults);
        EXPECT_EQ(QCoreApplication::translate("Tarvo", "Remove"), QStringLiteral("Entfernen"));
    }
    EXPECT_EQ(QCoreApplication::translate("Tarvo", "Remove"), QStringLiteral("Remove"));
}

}  // namespace
}  // namespace tarvo::ui
