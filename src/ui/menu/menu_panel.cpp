#include "ui/menu/menu_panel.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

#include "ui/menu/active_window_snap.h"
#include "ui/menu/app_icon.h"
#include "ui/menu/menu_view.h"
#include "ui/menu/panel_placement.h"
#include "ui/style/key_panel.h"

namespace tarvo::menu {
namespace {

// The visible area of the screen holding `point`, else of the primary screen.
QRect visibleAround(QPoint point) {
    QScreen* screen = QGuiApplication::screenAt(point);
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace

MenuPanel::MenuPanel(Parts parts, QObject* parent) : QObject(parent), parts_(std::move(parts)) {}

MenuPanel::~MenuPanel() {
    if (panel_ != nullptr) delete panel_.data();
}

void MenuPanel::install() {
    if (tray_ != nullptr) return;
    tray_ = new QSystemTrayIcon(menu::trayIcon(), this);
    tray_->setToolTip(QCoreApplication::translate("Tarvo", "Tarvo"));
    connect(tray_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger) toggle();
            });
    tray_->show();
}

void MenuPanel::toggle() {
    if (panel_ != nullptr) {
        close();
        return;
    }
    // A click on the icon while the panel is open first takes the keyboard
    // from the panel, which closes it; the click itself must not reopen it.
    if (everClosed_ && parts_.now() - closedAt_ < reopenGuard) return;
    if (tray_ == nullptr) return;
    open();
}

void MenuPanel::open() {
    // Before the panel takes the keyboard, the active window is the user's.
    auto target = std::make_shared<ActiveWindowSnap>(parts_.snapper);
    Accessibility& ax = parts_.ax;
    MenuActions actions{
        .close =
            [self = QPointer<MenuPanel>(this)] {
                if (self) self->close();
            },
        .snap = [target](SnapPosition position) { target->snap(position); },
        .showSettings = parts_.showSettings,
        .quit = parts_.quit,
    };

    auto* panel = new lumet::KeyPanel(MenuView::cornerRadius);
    // Tells this panel from Snap Assist's to scripts and window-manager rules.
    panel->setWindowRole(QStringLiteral("menu-panel"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new MenuView(std::move(actions), parts_.monitor.isActive(),
                              [&ax] { return ax.capability(); });
    layout->addWidget(view);
    const QSize size = view->fittingSize();

    const QRect icon = tray_->geometry();
    const QRectF anchor =
        icon.isValid() && !icon.isEmpty() ? QRectF(icon) : QRectF(QCursor::pos(), QSizeF(0, 0));
    const QRect visible = visibleAround(anchor.center().toPoint());
    const QPointF origin = panelOrigin(anchor, QSizeF(size), QRectF(visible));
    panel->setGeometry(QRect(origin.toPoint(), size));

    connect(panel, &lumet::KeyPanel::cancelled, this, &MenuPanel::close);
    connect(panel, &lumet::KeyPanel::resignedKey, this, &MenuPanel::close);
    panel_ = panel;
    view_ = view;
    panel->present(fadeIn);
}

void MenuPanel::close() {
    if (panel_ == nullptr) return;
    closedAt_ = parts_.now();
    everClosed_ = true;
    lumet::KeyPanel* panel = panel_;
    panel_ = nullptr;
    view_ = nullptr;
    panel->disconnect(this);
    panel->hide();
    // The close may come from a click inside the panel: it goes once that
    // click has been handled.
    panel->deleteLater();
}

}  // namespace tarvo::menu
