#include "app/shell/desktop_shell.h"

#include <xcb/xcb.h>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <iostream>

#include "app/version.h"
#include "backends/updates/feed_updater.h"
#include "backends/xdg/autostart_login_item.h"
#include "ui/assist/snap_assist_picker.h"
#include "ui/i18n/language_store.h"
#include "ui/i18n/messages.h"
#include "ui/menu/app_icon.h"
#include "ui/menu/menu_panel.h"
#include "ui/overlay/preview_overlay.h"
#include "ui/settings/settings_view.h"
#include "ui/style/appearance.h"
#include "ui/updates/presented_updates.h"
#include "ui/updates/update_view.h"
#include "ui/welcome/welcome_view.h"
#include "ui/windows/app_windows.h"
#include "ui/windows/pixmap_cache_release.h"

namespace tarvo {

std::vector<Display> DesktopShell::AttachedDisplays::screens() {
    return target != nullptr ? target->screens() : std::vector<Display>{};
}

std::optional<Display> DesktopShell::AttachedDisplays::mainScreen() {
    return target != nullptr ? target->mainScreen() : std::nullopt;
}

DesktopShell::DesktopShell()
    : preview_(std::make_unique<ui::PreviewOverlay>(displays_)),
      picker_(std::make_unique<ui::SnapAssistPicker>(displays_)) {
    // The tray panel and the windows come and go; the program stays until the
    // user quits from the panel, a signal or the bus.
    QApplication::setQuitOnLastWindowClosed(false);
    // Fusion in our dark palette, whatever the desktop's theme: the windows
    // are dark by design, and dialogs and pop-ups follow the application's
    // palette.
    lumet::installAppearance();
    // The settings window's Version row, and what taskbars and docks show
    // for our windows: the desktop entry's name (Wayland's app id, and on
    // X11 the match to the entry's icon) and the icon itself (_NET_WM_ICON).
    QCoreApplication::setApplicationVersion(QString::fromLatin1(version));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(appId));
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(menu::appIcon(size));
    QApplication::setWindowIcon(icon);
    // Nothing kept for windows no one sees: an idle program does not wake.
    cacheRelease_ = std::make_unique<ui::PixmapCacheRelease>();
}

DesktopShell::~DesktopShell() {
    life_.end();
    detach();
}

PreviewSurface& DesktopShell::previewSurface() {
    return *preview_;
}

PickerSurface& DesktopShell::pickerSurface() {
    return *picker_;
}

void DesktopShell::applyLanguage(Translator& translator, Defaults& defaults) {
    language_ = std::make_unique<ui::LanguageStore>(defaults);
    language_->apply();
    language_->installInto(translator);
}

void DesktopShell::attach(const ShellContext& context) {
    context_.emplace(context);
    displays_.target = &context.displays;
    // The login item starts this very program, wherever it is installed.
    loginItem_ = std::make_unique<xdg::AutostartLoginItem>(
        appId, std::vector<std::string>{QCoreApplication::applicationFilePath().toStdString()});
    updates::UpdaterOptions options;
    options.cacheDirectory = updates::FeedUpdater::defaultCacheDirectory();
    updater_ = std::make_unique<updates::FeedUpdater>(context.defaults, context.scheduler, version,
                                                      std::move(options));
    // The updater's own window; the settings window and the start reach the
    // updater through it.
    updates_ = std::make_unique<ui::PresentedUpdates>(*updater_, [this](bool activate) {
        if (windows_) windows_->showUpdates(activate);
    });

    windows_ = std::make_unique<ui::AppWindows>(*language_);
    Engine& engine = context.engine;
    windows_->setContents(
        [this, &context = *context_] {
            return new ui::SettingsView(ui::SettingsView::Services{
                .defaults = context.defaults,
                .language = *language_,
                .loginItem = *loginItem_,
                .updates = *updates_,
                .showWelcome = [this] { showWelcome(); },
                .chooseApps =
                    [](const QString& start) {
                        return ui::SettingsView::chooseWithFileDialog(nullptr, start);
                    },
                .applicationFolders =
                    QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation),
                .shortcuts = context.shortcuts,
            });
        },
        [this, &context = *context_, &engine] {
            SwipeMonitor& monitor = *engine.monitor();
            return new ui::WelcomeView(ui::WelcomeView::Services{
                .defaults = context.defaults,
                .language = *language_,
                .access =
                    ui::WelcomeAccess{
                        .active = monitor.isActive(),
                        .request = [&monitor] { monitor.requestAccess(); },
                        .capability = context.capability,
                    },
                .close = [this] { windows_->close("welcome"); },
                .reduceMotion =
                    [&context] {
                        return context.workspace.accessibilityDisplayShouldReduceMotion();
                    },
                .appIcon = QIcon(menu::appIcon(64)),
            });
        });
    windows_->setUpdateContent([this] {
        return new ui::UpdateView(ui::UpdateView::Services{
            .updates = *updates_,
            .close = [this] { windows_->close("updates"); },
            .openNotes = [](const QUrl& notes) { QDesktopServices::openUrl(notes); },
            .appIcon = QIcon(menu::appIcon(64)),
        });
    });
    // Settings that cannot be saved are said once, in a window of their own,
    // where the user sees it whatever is open: the settings window shows the
    // new value either way.
    context.defaults.onSaveProblem(
        [&scheduler = context.scheduler, life = life_.ticket()](const Message& problem) {
            scheduler.async([life, problem] {
                if (!life.alive()) return;
                auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tarvo"),
                                            ui::localized(problem));
                box->setAttribute(Qt::WA_DeleteOnClose);
                box->show();
            });
        });
    menu_ = std::make_unique<menu::MenuPanel>(menu::MenuPanel::Parts{
        .snapper = engine.snapper(),
        .monitor = *engine.monitor(),
        .ax = context.ax,
        .showSettings = [this] { showSettings(); },
        .quit = context.quit,
    });
}

void DesktopShell::installTray() {
    if (!menu_) return;
    menu_->install();
    // The icon's dock request to the tray host is queued, not sent: Qt sends
    // when its loop next waits, and the rest of the start comes first. Sent
    // now, the host embeds the icon while the start goes on.
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_flush(x11->connection());
    }
    // Qt's tray icon is a StatusNotifierItem where a host has registered with
    // org.kde.StatusNotifierWatcher, else an XEmbed icon for the freedesktop
    // tray (_NET_SYSTEM_TRAY_S<n>), and it follows a host that comes later.
    // With neither there is nothing to click: say so once, and open the
    // settings window, so the program is not running out of sight.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        std::cerr << "tarvo: the desktop shows no tray icons (no StatusNotifierItem host and "
                     "no system tray); opening the settings window instead\n";
        showSettings();
    }
}

void DesktopShell::startUpdater() {
    if (updates_) updates_->start();
}

std::optional<std::string> DesktopShell::showPanel() {
    if (!menu_) return "Tarvo is not running yet";
    if (!menu_->isOpen()) menu_->toggle();
    return std::nullopt;
}

std::optional<std::string> DesktopShell::showSettings() {
    if (!windows_) return "Tarvo is not running yet";
    windows_->showSettings();
    return std::nullopt;
}

std::optional<std::string> DesktopShell::showWelcome() {
    if (!windows_) return "Tarvo is not running yet";
    windows_->showWelcome();
    return std::nullopt;
}

void DesktopShell::showCapability(const Capability&) {
    // The menu's access card and the welcome window ask the capability
    // themselves whenever they are shown or their access changes; nothing
    // is kept here that could go stale.
}

void DesktopShell::detach() {
    if (context_) context_->defaults.onSaveProblem({});
    menu_.reset();
    windows_.reset();
    updates_.reset();
    updater_.reset();
    loginItem_.reset();
    displays_.target = nullptr;
    context_.reset();
}

}  // namespace tarvo
