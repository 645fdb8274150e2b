#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "ui/style/key_panel.h"

namespace tarvo::lumet {
namespace {

TEST(KeyPanel, EscapeCancelsOtherKeysDoNot) {
    KeyPanel panel(20);
    QSignalSpy cancelled(&panel, &KeyPanel::cancelled);
    QTest::keyClick(&panel, Qt::Key_A);
    QTest::keyClick(&panel, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(cancelled.count(), 0);
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_EQ(cancelled.count(), 1);
}

TEST(KeyPanel, ReportsLosingTheKeyboardOnlyAfterHavingIt) {
    KeyPanel panel(20);
    panel.resize(100, 80);
    panel.show();
    QSignalSpy resigned(&panel, &KeyPanel::resignedKey);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&panel, &deactivate);
    EXPECT_EQ(resigned.count(), 0);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&panel, &activate);
    QApplication::sendEvent(&panel, &deactivate);
    EXPECT_EQ(resigned.count(), 1);
}

TEST(KeyPanel, IsABorderlessPanelAboveOtherWindows) {
    KeyPanel panel(20);
    const Qt::WindowFlags flags = panel.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(panel.windowType(), Qt::Tool);
    // The offscreen platform composites: the corners are see-through.
    EXPECT_TRUE(panel.compositing());
    EXPECT_TRUE(panel.testAttribute(Qt::WA_TranslucentBackground));
}

}  // namespace
}  // namespace tarvo::lumet
