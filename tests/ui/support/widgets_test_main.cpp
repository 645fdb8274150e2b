#include <gtest/gtest.h>

#include <QApplication>

// Views need a QApplication. CTest runs them on the offscreen platform; so
// does test discovery and a run by hand that names no other platform.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
