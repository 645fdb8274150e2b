#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>

#include "gestures/swipe_monitor.h"
#include "platform/accessibility.h"
#include "ui/menu/menu_view.h"
#include "ui/style/key_panel.h"
#include "windows/window_snapper.h"

class QSystemTrayIcon;

namespace tarvo::menu {

// The tray icon and the menu panel it opens. One per program, made by the
// shell. Main thread only.
//
// A click on the icon opens the panel under it (or under the pointer when the
// tray cannot tell where its icon is), a click while it is open closes it.
// The panel closes on Escape, when another window takes the keyboard, and
// after any of its actions. Each opening builds a new panel and view.
class MenuPanel final : public QObject {
    Q_OBJECT
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds reopenGuard{250};
    static constexpr double fadeIn = 0.12;

    struct Parts {
        WindowSnapper& snapper;
        SwipeMonitor& monitor;
        // Asked when the panel opens while gestures are not running.
        Accessibility& ax;
        std::function<void()> showSettings;
        std::function<void()> quit;
        // The time, for the re-open guard (tests set their own).
        Clock now = [] { return std::chrono::steady_clock::now(); };
    };

    explicit MenuPanel(Parts parts, QObject* parent = nullptr);
    ~MenuPanel() override;

    // Puts the icon in the tray.
    void install();
    // Opens the panel if it is closed, closes it if it is open.
    void toggle();

    bool isOpen() const { return panel_ != nullptr; }
    lumet::KeyPanel* panel() const { return panel_; }
    MenuView* view() const { return view_; }
    QSystemTrayIcon* trayIcon() const { return tray_; }

  private:
    void open();
    void close();

    Parts parts_;
    QSystemTrayIcon* tray_ = nullptr;
    QPointer<lumet::KeyPanel> panel_;
    QPointer<MenuView> view_;
    std::chrono::steady_clock::time_point closedAt_{};
    bool everClosed_ = false;
};

}  // namespace tarvo::menu
