#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

// The panels are Qt widgets on the test desktop's X server (xvfb-session
// names the xcb platform). Away from it the tests skip, and Qt draws
// offscreen so that listing them needs no display.
int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
