#include "app/resident/headless_shell.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <ostream>

namespace tarvo {

void HeadlessShell::NoPreview::fadeOut(std::function<void()> completion) {
    if (!completion) return;
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(completion),
                              Qt::QueuedConnection);
}

void HeadlessShell::installTray() {
    err_ << "tarvo: running without a tray item (this build has no windows); "
            "quit with Ctrl-C or SIGTERM\n";
}

std::optional<std::string> HeadlessShell::showPanel() {
    return "this build of Tarvo has no tray panel";
}

std::optional<std::string> HeadlessShell::showSettings() {
    return "this build of Tarvo has no settings window";
}

std::optional<std::string> HeadlessShell::showWelcome() {
    return "this build of Tarvo has no welcome window";
}

}  // namespace tarvo
