#include <gtest/gtest.h>

#include <QApplication>

// Widgets need a QApplication; without a platform named, the tests draw
// offscreen (test discovery runs them with no display).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
