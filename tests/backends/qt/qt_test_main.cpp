#include <gtest/gtest.h>

#include <QCoreApplication>

// The scheduler posts to the application's event loop and QSettings belongs
// to a thread with one, so every test runs inside a QCoreApplication.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
