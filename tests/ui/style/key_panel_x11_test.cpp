// KeyPanel and the compositor check on the private test desktop (openbox):
// the panel really takes the keyboard, Escape reaches it, another window
// taking the keyboard is reported; the check follows a compositing manager
// that starts and stops.

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "support/eventually.h"
#include "ui/style/compositor.h"
#include "ui/style/key_panel.h"

namespace tarvo::lumet {
namespace {

xcb_connection_t* connection() {
    return xcbConnection();
}

// Reads the connection's events into Qt while waiting for a fact.
bool until(const std::function<bool()>& fact, double seconds = 10) {
    return testing::eventually(
        [&] {
            QApplication::processEvents(QEventLoop::AllEvents);
            return fact();
        },
        seconds);
}

xcb_window_t inputFocus() {
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr),
        &std::free);
    return reply ? reply->focus : xcb_window_t{XCB_WINDOW_NONE};
}

void key(xcb_keycode_t code) {
    xcb_test_fake_input(connection(), XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0,
                        0);
    xcb_test_fake_input(connection(), XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0,
                        0, 0);
    xcb_flush(connection());
}

void clickAt(QPoint p) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
    xcb_test_fake_input(connection(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root,
                        static_cast<int16_t>(p.x()), static_cast<int16_t>(p.y()), 0);
    xcb_test_fake_input(connection(), XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0,
                        0);
    xcb_test_fake_input(connection(), XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0,
                        0, 0);
    xcb_flush(connection());
}

TEST(KeyPanelX11, TakesTheKeyboardHearsEscapeAndReportsLosingIt) {
    ASSERT_NE(connection(), nullptr);
    QWidget other;
    other.setGeometry(100, 100, 400, 300);
    other.show();
    ASSERT_TRUE(until([&] { return other.windowHandle()->isExposed(); }));
    // The user works in another window: a click gives it the keyboard.
    ASSERT_TRUE(until([&] {
        if (!other.isActiveWindow()) clickAt(other.geometry().center());
        return other.isActiveWindow();
    }));

    KeyPanel panel(20);
    panel.setGeometry(700, 100, 300, 200);
    QSignalSpy cancelled(&panel, &KeyPanel::cancelled);
    QSignalSpy resigned(&panel, &KeyPanel::resignedKey);
    panel.present(0.12);
    ASSERT_TRUE(until([&] {
        return panel.isActiveWindow() && inputFocus() == static_cast<xcb_window_t>(panel.winId());
    })) << "focus on "
        << inputFocus() << ", panel " << panel.winId();

    // Escape, as the keyboard sends it (keycode 9 on the server's keymap).
    key(9);
    ASSERT_TRUE(until([&] { return cancelled.count() == 1; }));
    EXPECT_EQ(resigned.count(), 0);

    // A click on the other window gives it the keyboard.
    clickAt(other.geometry().center());
    ASSERT_TRUE(until([&] { return resigned.count() >= 1; }));
}

TEST(KeyPanelX11, CompositorCheckFollowsTheCompositingManager) {
    ASSERT_NE(connection(), nullptr);
    EXPECT_FALSE(compositorRunning());
    KeyPanel plain(20);
    EXPECT_FALSE(plain.compositing());
    plain.resize(200, 100);
    plain.show();
    EXPECT_FALSE(plain.mask().isEmpty());

    QProcess compositor;
    compositor.start(QStringLiteral("xcompmgr"), {});
    ASSERT_TRUE(compositor.waitForStarted());
    const bool started = until([] { return compositorRunning(); });
    EXPECT_TRUE(started);
    if (started) {
        KeyPanel translucent(20);
        EXPECT_TRUE(translucent.compositing());
        EXPECT_TRUE(translucent.testAttribute(Qt::WA_TranslucentBackground));
    }
    compositor.terminate();
    ASSERT_TRUE(compositor.waitForFinished(10000));
    EXPECT_TRUE(until([] { return !compositorRunning(); }));
}

// The preview asks at every painted frame of a fade: after the first
// question the answer comes from the notices already read, and nothing goes to
// the server, whether a compositing manager runs or not.
TEST(KeyPanelX11, AskingWhetherACompositorRunsSendsNothing) {
    xcb_connection_t* c = connection();
    ASSERT_NE(c, nullptr);
    const auto requestsFor = [c](const std::function<void()>& work) {
        const auto before = xcb_no_operation(c).sequence;
        work();
        return xcb_no_operation(c).sequence - before - 1;
    };
    const bool first = compositorRunning();
    EXPECT_EQ(requestsFor([] {
                  for (int frame = 0; frame < 15; ++frame) compositorRunning();
              }),
              0u);
    QProcess compositor;
    compositor.start(QStringLiteral("xcompmgr"), {});
    ASSERT_TRUE(compositor.waitForStarted());
    ASSERT_TRUE(until([] { return compositorRunning(); }));
    EXPECT_NE(first, compositorRunning());
    EXPECT_EQ(requestsFor([] {
                  for (int frame = 0; frame < 15; ++frame) compositorRunning();
              }),
              0u);
    compositor.terminate();
    ASSERT_TRUE(compositor.waitForFinished(10000));
    EXPECT_TRUE(until([] { return !compositorRunning(); }));
}

}  // namespace
}  // namespace tarvo::lumet
