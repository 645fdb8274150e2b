// A plain Qt application window for the end-to-end tests: the kind of
// toolkit window users arrange every day.
//   qt_test_window TITLE [MIN_WIDTH MIN_HEIGHT]
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Qt window"));
    window.setWindowTitle(window.text());
    if (argc > 3) window.setMinimumSize(QString(argv[2]).toInt(), QString(argv[3]).toInt());
    window.resize(480, 320);
    window.move(250, 250);
    window.show();
    return app.exec();
}
