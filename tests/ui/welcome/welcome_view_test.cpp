#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/feature.h"
#include "ui/i18n/localized.h"
#include "ui/support/recording_defaults.h"
#include "ui/welcome/welcome_view.h"

namespace tarvo::ui {
namespace {

class WelcomeViewTest : public testing::Test {
  protected:
    WelcomeView::Services services() {
        return {defaults,
                store,
                {active, [this] { ++requests; }, [this] { return capability; }},
                [this] { ++closed; },
                [] { return false; },
                QIcon()};
    }

    test::RecordingDefaults defaults;
    LanguageStore store{defaults};
    Observable<bool> active{false};
    Capability capability{"no EWMH window manager is running"};
    int requests = 0;
    int closed = 0;
};

TEST_F(WelcomeViewTest, WithoutAccessItSaysWhatIsMissingAndChecksAgain) {
    WelcomeView view(services());
    EXPECT_EQ(view.accessTitle()->text(), QStringLiteral("Tarvo can't control windows yet"));
    EXPECT_EQ(view.accessDetail()->text(),
              QStringLiteral("What is missing: no EWMH window manager is running"));
    EXPECT_EQ(view.mainButton()->text(), QStringLiteral("Check Again"));

    capability = {"the X server does not offer XInput 2.2 or later, which gestures need"};
    view.mainButton()->click();

    EXPECT_EQ(requests, 1);
    EXPECT_EQ(view.accessDetail()->text(),
              QStringLiteral("What is missing: the X server does not offer XInput 2.2 or later, "
                             "which gestures need"));
    EXPECT_FALSE(defaults.boolForKey(SettingKey::onboardingDone));
    EXPECT_EQ(closed, 0);
}

TEST_F(WelcomeViewTest, OnceTheMonitorRunsItChangesInPlaceAndGetStartedEndsOnboarding) {
    WelcomeView view(services());
    active.set(true);
    EXPECT_EQ(view.accessTitle()->text(), QStringLiteral("Access granted"));
    EXPECT_EQ(view.mainButton()->text(), QStringLiteral("Get Started"));
    EXPECT_TRUE(view.accessDetail()->isHidden());

    view.mainButton()->click();

    EXPECT_TRUE(defaults.boolForKey(SettingKey::onboardingDone));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(requests, 0);
}

TEST_F(WelcomeViewTest, ReturnPressesWhicheverMainButtonIsShown) {
    WelcomeView view(services());
    view.show();
    QApplication::setActiveWindow(&view);
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(requests, 1);
    active.set(true);
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(closed, 1);
}

TEST_F(WelcomeViewTest, ScrollsOnlyInAWindowTooLowForTheColumn) {
    WelcomeView view(services());
    view.resize(view.sizeHint().width() + 40, view.sizeHint().height() + 40);
    view.show();
    EXPECT_FALSE(view.scrolls());
    view.resize(view.sizeHint().width() + 40, 300);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.scrolls());
}

TEST_F(WelcomeViewTest, ALanguageSwitchRebuildsTheContentAndTheDemoStartsOver) {
    Localized localized(store, [this] { return new WelcomeView(services()); });
    localized.show();
    auto* before = dynamic_cast<WelcomeView*>(localized.content());
    ASSERT_NE(before, nullptr);
    before->demo()->freezeAt(2.3 * 2 + 1);
    ASSERT_EQ(before->demo()->moment().step, 2);

    store.switchTo(AppLanguage::fr);

    auto* after = dynamic_cast<WelcomeView*>(localized.content());
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->demo()->moment().step, 0);
    EXPECT_EQ(after->demo()->caption()->text(), QStringLiteral("Balayer à gauche : moitié gauche"));
    EXPECT_EQ(after->mainButton()->text(), QStringLiteral("Vérifier à nouveau"));
}

}  // namespace
}  // namespace tarvo::ui
