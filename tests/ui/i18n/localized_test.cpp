#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "ui/i18n/language_picker.h"
#include "ui/i18n/localized.h"
#include "ui/support/recording_defaults.h"

namespace tarvo::ui {
namespace {

using test::RecordingDefaults;

TEST(Localized, ASwitchBuildsTheContentAfreshInTheNewLanguage) {
    RecordingDefaults defaults;
    LanguageStore store(defaults);
    int built = 0;
    Localized localized(store, [&] {
        ++built;
        return new QLabel(QCoreApplication::translate("Tarvo", "Excluded Apps"));
    });
    QPointer<QWidget> first = localized.content();
    ASSERT_TRUE(first);
    // State kept in the content, which a rebuild must not carry over.
    first->setProperty("selected", QStringLiteral("org.example.Editor"));

    store.switchTo(AppLanguage::es);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(built, 2);
    EXPECT_FALSE(first);
    auto* label = qobject_cast<QLabel*>(localized.content());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Apps excluidas"));
    EXPECT_FALSE(label->property("selected").isValid());

    store.switchTo(AppLanguage::es);
    EXPECT_EQ(built, 2);
}

TEST(LanguagePicker, ListsTheLanguagesInTheirOwnNamesInEveryLanguage) {
    RecordingDefaults defaults;
    LanguageStore store(defaults);
    for (AppLanguage language : allLanguages) {
        store.switchTo(language);
        LanguagePicker picker(store);
        QStringList names;
        for (int i = 0; i < picker.count(); ++i) names << picker.itemText(i);
        EXPECT_EQ(names, (QStringList{"English", "Deutsch", "Français", "Español"}));
        EXPECT_EQ(picker.currentIndex(), static_cast<int>(language));
    }
}

TEST(LanguagePicker, ChoosingAnItemSwitchesEvenFromInsideTheContentItRebuilds) {
    RecordingDefaults defaults;
    LanguageStore store(defaults);
    Localized localized(store, [&store] { return new LanguagePicker(store); });
    auto* picker = dynamic_cast<LanguagePicker*>(localized.content());
    ASSERT_NE(picker, nullptr);

    picker->activated(2);  // what a choice in the open menu emits
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(store.language(), AppLanguage::fr);
    auto* rebuilt = dynamic_cast<LanguagePicker*>(localized.content());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->currentIndex(), 2);
}

}  // namespace
}  // namespace tarvo::ui
