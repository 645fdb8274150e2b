// Renders every registered scene in every interface language to
// <output>/<scene>-<language>.png and prints the paths.
//
//   tarvo_gallery [--x11 [--compositor] [--contrast]] [--language L] OUTPUT_DIR
//   [SCENE_NAME_SUBSTRING]
//
// On Qt's offscreen platform by default. With --x11 each scene is a real
// window on the X server of $DISPLAY, and the picture is what the server
// holds for it (with whatever platform theme, style and compositing manager
// the session has), the way a person sees it. --compositor starts xcompmgr
// first (and stops it at the end). --contrast then measures every
// text of every scene in that picture and fails when one is below WCAG AA:
// 4.5:1, or 3:1 for the text of a control that is switched off.

#include <xcb/xcb.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTextStream>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "contrast.h"
#include "gallery.h"
#include "ui/style/appearance.h"
#include "ui/style/compositor.h"

namespace tarvo::gallery {

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

void Registry::add(QString name, std::function<Shot(const Context&)> build) {
    scenes_.push_back({std::move(name), std::move(build)});
}

void Registry::setLanguageSwitcher(std::function<bool(const QString&)> switcher) {
    switcher_ = std::move(switcher);
}

}  // namespace tarvo::gallery

namespace {

constexpr double textMinimum = 4.5;
constexpr double disabledTextMinimum = 3.0;

// The window's own pixels as the X server holds them: the screen's where
// nothing composites, the window's pixmap that the compositing manager draws
// from where one does (the screen itself it redraws later, at a moment no
// one is told of).
QPixmap windowPixels(QWidget& widget) {
    xcb_connection_t* connection = tarvo::lumet::xcbConnection();
    if (connection == nullptr) return {};
    const auto window = static_cast<xcb_window_t>(widget.winId());
    const qreal scale = widget.devicePixelRatioF();
    // Only what lies on the screen can be asked for.
    const QRect onScreen =
        QRect(widget.mapToGlobal(QPoint(0, 0)) * scale, widget.size() * scale)
            .intersected(QRect(widget.screen()->virtualGeometry().topLeft() * scale,
                               widget.screen()->virtualGeometry().size() * scale));
    if (onScreen.isEmpty()) return {};
    const QPoint origin = onScreen.topLeft() - widget.mapToGlobal(QPoint(0, 0)) * scale;
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                          static_cast<int16_t>(origin.x()), static_cast<int16_t>(origin.y()),
                          static_cast<uint16_t>(onScreen.width()),
                          static_cast<uint16_t>(onScreen.height()), ~0u),
            nullptr),
        &std::free);
    if (!reply || (reply->depth != 24 && reply->depth != 32)) return {};
    // 24 and 32 bits deep are both four bytes a pixel, in the server's (here
    // the machine's) byte order; a 32-bit window's are premultiplied.
    const QImage image(
        xcb_get_image_data(reply.get()), onScreen.width(), onScreen.height(), onScreen.width() * 4,
        reply->depth == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    QImage picture(widget.size() * scale, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawImage(origin, image);
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(picture);
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

// The window's pixels on the X server, once it is on screen and painted.
// Requests on one connection are handled in order, so the copy follows the
// paint that repaint() has flushed.
QPixmap serverPicture(QWidget& widget) {
    const QDeadlineTimer deadline(10000);
    while (!(widget.windowHandle() && widget.windowHandle()->isExposed()) && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!widget.windowHandle() || !widget.windowHandle()->isExposed()) return {};
    // A window the server has not mapped yet (Qt may see it exposed a
    // moment before) cannot be read, and one the window manager is still
    // placing (a busy one moves it after the first exposure) reads partly
    // unpainted: the picture is taken once two reads, with the events that
    // came in between handled and the window painted again, agree.
    QImage previous;
    for (;;) {
        widget.repaint();
        QPixmap picture = windowPixels(widget);
        if (deadline.hasExpired()) return picture;
        if (!picture.isNull()) {
            QImage image = picture.toImage();
            if (image == previous) return picture;
            previous = std::move(image);
        }
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const bool x11 = args.removeAll(QStringLiteral("--x11")) > 0;
    const bool contrast = args.removeAll(QStringLiteral("--contrast")) > 0;
    const bool compositor = args.removeAll(QStringLiteral("--compositor")) > 0;
    QStringList languages{"en", "de", "fr", "es"};
    if (const auto at = args.indexOf(QStringLiteral("--language"));
        at >= 0 && at + 1 < args.size()) {
        languages = {args.at(at + 1)};
        args.remove(at, 2);
    }
    if (!x11) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QPalette themed = QApplication::palette();
    tarvo::lumet::installAppearance();
    // On the X server each window must be dark by itself, as the program's
    // windows are (lumet::makeDark): the desktop's theme keeps the
    // application's palette here, so a part that reads the application's
    // palette instead of its window's shows in the picture.
    if (x11) QApplication::setPalette(themed);
    QTextStream out(stdout);
    QTextStream err(stderr);

    if (args.isEmpty() || ((contrast || compositor) && !x11)) {
        err << "usage: tarvo_gallery [--x11 [--contrast]] [--language L] OUTPUT_DIR [SCENE]\n";
        return 2;
    }
    const QDir output(args.at(0));
    if (!QDir().mkpath(output.path())) {
        err << "cannot create " << output.path() << "\n";
        return 1;
    }
    QProcess xcompmgr;
    if (compositor) {
        xcompmgr.start(QStringLiteral("xcompmgr"), {});
        const QDeadlineTimer deadline(10000);
        while (!tarvo::lumet::compositorRunning() && !deadline.hasExpired() &&
               xcompmgr.state() != QProcess::NotRunning)
            // The answer follows the selection's notices on the event loop.
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!tarvo::lumet::compositorRunning()) {
            err << "xcompmgr did not take the compositing selection\n";
            return 1;
        }
    }
    const QString only = args.size() > 1 ? args.at(1) : QString();
    const auto& registry = tarvo::gallery::Registry::instance();
    if (!registry.languageSwitcher()) {
        out << "note: no language switcher is registered; every language renders in English\n";
    }

    int failures = 0;
    int measured = 0;
    for (const QString& language : languages) {
        if (registry.languageSwitcher() && !registry.languageSwitcher()(language)) {
            err << "cannot switch to " << language << "\n";
            ++failures;
            continue;
        }
        for (const auto& scene : registry.scenes()) {
            if (!only.isEmpty() && !scene.name.contains(only)) continue;
            tarvo::gallery::Shot shot = scene.build({language});
            QWidget& widget = *shot.widget;
            if (x11) tarvo::lumet::makeDark(&widget);
            // A scene that sized its widget keeps that size.
            if (!widget.testAttribute(Qt::WA_Resized)) widget.adjustSize();
            widget.show();
            QApplication::processEvents();
            if (shot.prepare) shot.prepare(widget);
            QApplication::processEvents();
            const QString path = output.filePath(scene.name + "-" + language + ".png");
            const QPixmap picture = x11 ? serverPicture(widget) : widget.grab();
            if (picture.isNull() || !picture.save(path)) {
                err << "cannot write " << path << "\n";
                ++failures;
            } else {
                out << path << "\n";
            }
            if (contrast && !picture.isNull()) {
                const QImage image = picture.toImage();
                const double scale = picture.devicePixelRatio();
                for (const auto& sample : tarvo::gallery::textsOf(widget)) {
                    const QRect area(sample.area.topLeft() * scale, sample.area.size() * scale);
                    const auto found = tarvo::gallery::measureText(image, area);
                    ++measured;
                    const double minimum = sample.enabled ? textMinimum : disabledTextMinimum;
                    if (found.ratio < minimum) {
                        err << scene.name << "-" << language << ": \"" << sample.text << "\" "
                            << found.text.name() << " on " << found.background.name() << " is "
                            << QString::number(found.ratio, 'f', 2) << ":1, below " << minimum
                            << ":1\n";
                        ++failures;
                    }
                }
            }
            widget.hide();
        }
    }
    if (compositor) {
        xcompmgr.terminate();
        xcompmgr.waitForFinished(5000);
    }
    if (contrast) out << measured << " texts measured, " << failures << " failures\n";
    return failures == 0 ? 0 : 1;
}
