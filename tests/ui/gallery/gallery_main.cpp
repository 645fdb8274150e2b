// Renders every registered scene in every interface language to
// <output>/<scene>-<language>.png and prints the paths.
//
//   tarvo_gallery OUTPUT_DIR [SCENE_NAME_SUBSTRING]

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTextStream>
#include <cstdio>

#include "gallery.h"
#include "ui/style/appearance.h"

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

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tarvo::lumet::installAppearance();
    QTextStream out(stdout);

    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: tarvo_gallery OUTPUT_DIR [SCENE_NAME_SUBSTRING]\n";
        return 2;
    }
    const QDir output(args.at(1));
    if (!QDir().mkpath(output.path())) {
        QTextStream(stderr) << "cannot create " << output.path() << "\n";
        return 1;
    }
    const QString only = args.size() > 2 ? args.at(2) : QString();
    const auto& registry = tarvo::gallery::Registry::instance();
    if (!registry.languageSwitcher()) {
        out << "note: no language switcher is registered; every language renders in English\n";
    }

    int failures = 0;
    for (const QString language : {"en", "de", "fr", "es"}) {
        if (registry.languageSwitcher() && !registry.languageSwitcher()(language)) {
            QTextStream(stderr) << "cannot switch to " << language << "\n";
            ++failures;
            continue;
        }
        for (const auto& scene : registry.scenes()) {
            if (!only.isEmpty() && !scene.name.contains(only)) continue;
            tarvo::gallery::Shot shot = scene.build({language});
            QWidget& widget = *shot.widget;
            // A scene that sized its widget keeps that size.
            if (!widget.testAttribute(Qt::WA_Resized)) widget.adjustSize();
            widget.show();
            QApplication::processEvents();
            if (shot.prepare) shot.prepare(widget);
            QApplication::processEvents();
            const QString path = output.filePath(scene.name + "-" + language + ".png");
            if (!widget.grab().save(path)) {
                QTextStream(stderr) << "cannot write " << path << "\n";
                ++failures;
            } else {
                out << path << "\n";
            }
            widget.hide();
        }
    }
    return failures == 0 ? 0 : 1;
}
