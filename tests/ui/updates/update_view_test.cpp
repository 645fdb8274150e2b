#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/i18n/language_store.h"
#include "ui/support/fake_services.h"
#include "ui/support/recording_defaults.h"
#include "ui/updates/presented_updates.h"
#include "ui/updates/update_view.h"
#include "ui/windows/app_windows.h"

namespace tarvo::ui {
namespace {

using Phase = UpdateState::Phase;

class UpdateViewTest : public testing::Test {
  protected:
    UpdateViewTest() { QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0")); }
    ~UpdateViewTest() override { QCoreApplication::setApplicationVersion(QString()); }

    UpdateView::Services services() {
        return {
            .updates = updates,
            .close = [this] { ++closed; },
            .openNotes = [this](const QUrl& url) { opened.push_back(url); },
            .appIcon = {},
        };
    }
    std::unique_ptr<UpdateView> view() {
        auto made = std::make_unique<UpdateView>(services());
        made->show();
        return made;
    }
    // The buttons a person sees, by their texts, in the window's order.
    static std::vector<QString> buttons(const UpdateView& v) {
        std::vector<QString> shown;
        for (QPushButton* b : {v.notes(), v.tryAgain(), v.dismiss(), v.install()}) {
            if (b->isVisibleTo(&v)) shown.push_back(b->text());
        }
        return shown;
    }

    test::FakeUpdates updates;
    int closed = 0;
    std::vector<QUrl> opened;
};

UpdateState state(Phase phase, bool byHand = true) {
    UpdateState s;
    s.phase = phase;
    s.byHand = byHand;
    return s;
}

TEST_F(UpdateViewTest, EachStateShowsItsTextsProgressAndButtons) {
    UpdateState downloading = state(Phase::downloading);
    downloading.version = "1.1.0";
    downloading.size = 4000;
    downloading.received = 1000;
    UpdateState available = state(Phase::available);
    available.version = "1.1.0";
    available.notes = "https://tarvo.org/notes/1.1.0";
    UpdateState unreachable = state(Phase::failed);
    unreachable.error = Message{"The update server %1 did not answer in time.", {"tarvo.org"}};
    UpdateState badPackage = state(Phase::failed);
    badPackage.version = "1.1.0";
    badPackage.error = Message{"The downloaded update does not carry a valid signature."};

    struct Case {
        const char* name;
        UpdateState state;
        QString title;
        QString body;
        int progress;  // -1: no bar; -2: busy without a measure; else thousandths
        std::vector<QString> buttons;
    };
    const std::vector<Case> cases{
        {"never checked",
         state(Phase::idle),
         "Software Update",
         "Tarvo has not checked for updates yet.",
         -1,
         {"Check Now", "OK"}},
        {"checking",
         state(Phase::checking),
         "Checking for Updates…",
         "Tarvo is asking the update server whether there is a newer version.",
         -2,
         {"Close"}},
        {"downloading",
         downloading,
         "Downloading Tarvo 1.1.0…",
         "Tarvo offers the update once its signature is verified.",
         250,
         {"Close"}},
        {"up to date",
         state(Phase::upToDate),
         "Tarvo is up to date",
         "Version 1.0.0 is the newest version.",
         -1,
         {"OK"}},
        {"available",
         available,
         "Tarvo 1.1.0 is available",
         "The update is downloaded and its signature verified. Install opens it in the system's "
         "package installer, which asks for your password.",
         -1,
         {"Release Notes…", "Later", "Install"}},
        {"feed unreachable",
         unreachable,
         "Tarvo could not check for updates",
         "The update server tarvo.org did not answer in time.",
         -1,
         {"Try Again", "OK"}},
        {"package refused",
         badPackage,
         "Tarvo could not download the update",
         "The downloaded update does not carry a valid signature.",
         -1,
         {"Try Again", "OK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        updates.current.set(c.state);
        const auto v = view();
        EXPECT_EQ(v->title()->text(), c.title);
        EXPECT_EQ(v->body()->text(), c.body);
        EXPECT_EQ(buttons(*v), c.buttons);
        EXPECT_EQ(v->progress()->isVisibleTo(v.get()), c.progress != -1);
        if (c.progress == -2) {
            EXPECT_EQ(v->progress()->maximum(), 0) << "a busy bar";
        }
        if (c.progress >= 0) {
            EXPECT_EQ(v->progress()->value(), c.progress);
        }
    }
    EXPECT_TRUE(updates.calls.empty()) << "showing a state asks nothing of the service";
}

TEST_F(UpdateViewTest, FollowsTheCheckFromStartToResult) {
    updates.current.set(state(Phase::checking));
    const auto v = view();
    UpdateState found = state(Phase::available);
    found.version = "1.1.0";
    updates.current.set(found);
    EXPECT_EQ(v->title()->text(), "Tarvo 1.1.0 is available");
    EXPECT_TRUE(v->install()->isVisibleTo(v.get()));
    EXPECT_FALSE(v->progress()->isVisibleTo(v.get()));
    EXPECT_FALSE(v->notes()->isVisibleTo(v.get())) << "no release notes without an address";
    EXPECT_EQ(v->detail()->text(), "You have version 1.0.0.");
}

TEST_F(UpdateViewTest, TheButtonsActOnTheService) {
    UpdateState available = state(Phase::available);
    available.version = "1.1.0";
    available.notes = "https://tarvo.org/notes/1.1.0";
    updates.current.set(available);
    auto v = view();
    v->notes()->click();
    EXPECT_EQ(opened, std::vector<QUrl>{QUrl("https://tarvo.org/notes/1.1.0")});
    v->dismiss()->click();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(updates.calls.empty()) << "Later installs nothing";

    // Install hands the package over and closes; the installer asks the user.
    v->install()->click();
    EXPECT_EQ(updates.calls, std::vector<std::string>{"install"});
    EXPECT_EQ(closed, 2);

    // A failed hand-over stays in the window, in plain words.
    updates.installFails = Message{
        "No program to install Debian packages was found. The verified "
        "update is at %1; install it with: sudo apt install %1",
        {"/c/tarvo_1.1.0.deb"}};
    v->install()->click();
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(v->detail()->text(),
              "No program to install Debian packages was found. The verified update is at "
              "/c/tarvo_1.1.0.deb; install it with: sudo apt install /c/tarvo_1.1.0.deb");

    UpdateState failed = state(Phase::failed);
    failed.error = Message{"The update feed is not valid JSON."};
    updates.current.set(failed);
    v->tryAgain()->click();
    EXPECT_EQ(updates.calls, (std::vector<std::string>{"install", "install", "check"}));
}

TEST_F(UpdateViewTest, ShowsTheStateAndTheReasonInTheInterfaceLanguage) {
    test::RecordingDefaults defaults;
    LanguageStore store(defaults);
    store.switchTo(AppLanguage::de);
    UpdateState failed = state(Phase::failed);
    failed.error = Message{"The update server %1 answered with status %2.", {"tarvo.org", "503"}};
    updates.current.set(failed);
    const auto v = view();
    EXPECT_EQ(v->title()->text(), "Tarvo konnte nicht nach Aktualisierungen suchen");
    EXPECT_EQ(v->body()->text(),
              "Der Aktualisierungsserver tarvo.org hat mit dem Status 503 geantwortet.");
    EXPECT_EQ(v->tryAgain()->text(), "Erneut versuchen");
    store.switchTo(AppLanguage::en);
}

// Counts the layout requests an object receives.
struct LayoutRequests : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) ++count;
        return false;
    }
};

// The update window is as high as what it shows: a found update's texts and buttons make it
// taller, and "up to date" afterwards brings it back down. Its width stays, the user's too.
TEST_F(UpdateViewTest, TheUpdateWindowsHeightFollowsTheState) {
    test::RecordingDefaults defaults;
    LanguageStore store(defaults);
    AppWindows windows(store);
    windows.setUpdateContent([this] { return new UpdateView(services()); });
    UpdateState available = state(Phase::available);
    available.version = "1.1.0";
    available.notes = "https://tarvo.org/releases/1.1.0";
    auto becomes = [&](const UpdateState& next) {
        updates.current.set(next);
        // The content's change reaches the window as a posted layout request.
        QCoreApplication::sendPostedEvents();
    };
    // Everything the window shows lies inside it.
    auto bottom = [](const QWidget* window) {
        int lowest = 0;
        for (const auto* child : window->findChildren<QWidget*>()) {
            if (child->isVisible())
                lowest = std::max(lowest, child->mapTo(window, QPoint(0, child->height())).y());
        }
        return lowest;
    };

    updates.current.set(state(Phase::upToDate));
    windows.showUpdates(true);
    QWidget* window = windows.window("updates");
    ASSERT_NE(window, nullptr);
    const QSize upToDate = window->size();

    becomes(available);
    const int tall = window->height();
    EXPECT_GT(tall, upToDate.height() + 60) << "the notes button, Install and the longer text";
    EXPECT_LE(bottom(window), tall);

    becomes(state(Phase::upToDate));
    EXPECT_EQ(window->height(), upToDate.height());
    EXPECT_EQ(window->width(), upToDate.width());

    // Once it fits, the window asks for nothing more: measuring must not itself make the
    // layout ask again, or the window would measure itself at every turn of the event loop.
    QCoreApplication::processEvents();
    LayoutRequests requests;
    window->installEventFilter(&requests);
    for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
    window->removeEventFilter(&requests);
    EXPECT_EQ(requests.count, 0);

    // A user's wider window keeps its width; the longer text then wraps less.
    window->resize(upToDate.width() + 200, upToDate.height());
    becomes(available);
    EXPECT_EQ(window->width(), upToDate.width() + 200);
    EXPECT_LT(window->height(), tall);
    EXPECT_LE(bottom(window), window->height());
    becomes(state(Phase::checking));
    EXPECT_EQ(window->width(), upToDate.width() + 200);
    EXPECT_LT(window->height(), tall);
    EXPECT_LE(bottom(window), window->height());

    // Made while an update was on offer and closed; opened again once a check found nothing
    // newer, it is measured as it is now, not as it was then.
    AppWindows again(store);
    again.setUpdateContent([this] { return new UpdateView(services()); });
    updates.current.set(available);
    again.showUpdates(true);
    QWidget* second = again.window("updates");
    const int made = second->height();
    again.close("updates");
    becomes(state(Phase::upToDate));
    again.showUpdates(true);
    // Closed is released: the window shown now is a new one.
    second = again.window("updates");
    ASSERT_NE(second, nullptr);
    EXPECT_LT(second->height(), made - 60);
    EXPECT_LE(bottom(second), second->height());
}

// The window opens for a check the user starts and for an update an automatic check found,
// and a click while the user's check runs starts no second one.
TEST(PresentedUpdates, OpensTheWindowForTheUsersChecksAndForFoundUpdatesOnly) {
    test::FakeUpdates service;
    std::vector<std::string> shown;
    PresentedUpdates updates(
        service, [&](bool activate) { shown.push_back(activate ? "in front" : "gently"); });

    // An automatic check: nothing to see until it finds something.
    for (Phase phase : {Phase::checking, Phase::upToDate, Phase::checking, Phase::failed,
                        Phase::checking, Phase::downloading}) {
        service.current.set(state(phase, false));
    }
    EXPECT_TRUE(shown.empty());
    UpdateState found = state(Phase::available, false);
    found.version = "1.1.0";
    service.current.set(found);
    EXPECT_EQ(shown, std::vector<std::string>{"gently"});
    found.received = 1;  // any other change of the same offer
    service.current.set(found);
    EXPECT_EQ(shown.size(), 1u);

    // The user's check: the window at once, and again with the result.
    shown.clear();
    updates.checkForUpdates();
    EXPECT_EQ(service.calls, std::vector<std::string>{"check"});
    service.current.set(state(Phase::checking));
    updates.checkForUpdates();
    EXPECT_EQ(service.calls, std::vector<std::string>{"check"}) << "one check at a time";
    found.byHand = true;
    service.current.set(found);
    EXPECT_EQ(shown, (std::vector<std::string>{"in front", "in front", "in front"}));

    // A click while an automatic check runs makes that check the user's.
    service.current.set(state(Phase::checking, false));
    updates.checkForUpdates();
    EXPECT_EQ(service.calls, (std::vector<std::string>{"check", "check"}));
}

}  // namespace
}  // namespace tarvo::ui
