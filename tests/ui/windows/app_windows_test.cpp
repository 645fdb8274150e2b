#include <gtest/gtest.h>

#include <QPointer>

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "ui/support/recording_defaults.h"
#include "ui/windows/app_windows.h"

namespace tarvo::ui {
namespace {

// Content that asks for a given size, like the real views do.
class Sized : public QLabel {
  public:
    Sized(int width, int height) : hint_(width, height) {}
    QSize sizeHint() const override { return hint_; }

  private:
    QSize hint_;
};

class AppWindowsTest : public testing::Test {
  protected:
    AppWindowsTest() {
        windows.setContents(
            [&] {
                ++settingsBuilt;
                return new Sized(480, 900);
            },
            [&] {
                ++welcomeBuilt;
                return new Sized(460, welcomeHeight);
            });
    }
    QRect available() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    test::RecordingDefaults defaults;
    LanguageStore store{defaults};
    AppWindows windows{store};
    int settingsBuilt = 0;
    int welcomeBuilt = 0;
    int welcomeHeight = 300;
};

TEST_F(AppWindowsTest, SettingsWindowIsEightTenthsOfTheScreenHighAndCentred) {
    windows.showSettings();
    QWidget* window = windows.window("settings");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tarvo Settings"));
    EXPECT_EQ(window->height(), qRound(0.8 * available().height()));
    EXPECT_EQ(window->width(), 480);
    EXPECT_LE(std::abs(window->geometry().center().y() - available().center().y()), 1);
    EXPECT_LE(std::abs(window->geometry().center().x() - available().center().x()), 1);
}

TEST_F(AppWindowsTest, ShowingAnOpenWindowNeitherMovesNorResizesIt) {
    windows.showSettings();
    QWidget* window = windows.window("settings");
    window->setGeometry(5, 6, 500, 300);
    windows.showSettings();
    EXPECT_EQ(window->geometry(), QRect(5, 6, 500, 300));
    EXPECT_EQ(settingsBuilt, 1);
}

// A closed window is released with its content (nothing it kept stays in
// memory); the next one is built anew, placed anew, at the user's width.
TEST_F(AppWindowsTest, ClosingReleasesTheWindowAndReopeningBuildsItAtTheUsersWidth) {
    windows.showSettings();
    QPointer<QWidget> window = windows.window("settings");
    window->setGeometry(5, 6, 520, 300);
    windows.close("settings");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "the closed window stayed";
    EXPECT_EQ(windows.window("settings"), nullptr);

    windows.showSettings();
    QWidget* again = windows.window("settings");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(settingsBuilt, 2);
    EXPECT_EQ(again->width(), 520);
    EXPECT_EQ(again->height(), qRound(0.8 * available().height()));
}

TEST_F(AppWindowsTest, WelcomeGrowsToItsContentButNotPastTheScreen) {
    welcomeHeight = available().height() * 2;
    windows.showWelcome();
    EXPECT_EQ(windows.window("welcome")->height(), available().height());
}

TEST_F(AppWindowsTest, TheUpdateWindowIsAsHighAsItsContentAndCentred) {
    windows.setUpdateContent([] { return new Sized(440, 180); });
    windows.showUpdates(true);
    QWidget* window = windows.window("updates");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Software Update"));
    EXPECT_EQ(window->size(), QSize(440, 180));
    EXPECT_LE(std::abs(window->geometry().center().y() - available().center().y()), 1);
    store.switchTo(AppLanguage::de);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Softwareaktualisierung"));
    store.switchTo(AppLanguage::en);
}

TEST_F(AppWindowsTest, ClosingAWindowNeverShownDoesNothing) {
    windows.close("welcome");
    EXPECT_EQ(windows.window("welcome"), nullptr);
    EXPECT_EQ(welcomeBuilt, 0);
}

TEST_F(AppWindowsTest, ALanguageSwitchRetitlesOpenAndClosedWindows) {
    windows.showSettings();
    windows.showWelcome();
    windows.close("welcome");

    store.switchTo(AppLanguage::de);

    EXPECT_EQ(windows.window("settings")->windowTitle(), QStringLiteral("Tarvo-Einstellungen"));
    EXPECT_EQ(windows.window("welcome")->windowTitle(), QStringLiteral("Willkommen bei Tarvo"));
    // The content is rebuilt in the new language, the window is the same.
    EXPECT_EQ(settingsBuilt, 2);
}

}  // namespace
}  // namespace tarvo::ui
