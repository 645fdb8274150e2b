#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/observable.h"
#include "core/snap_position.h"
#include "platform/accessibility.h"
#include "ui/menu/access_card.h"

class QPushButton;

namespace tarvo::menu {

class TileButton;

// What the menu's controls do; the panel provides them.
struct MenuActions {
    // Closes the panel; called first by every action that leaves it.
    std::function<void()> close;
    // Snaps the window that was active when the panel opened.
    std::function<void(SnapPosition)> snap;
    std::function<void()> showSettings;
    std::function<void()> quit;
};

// The content of the menu panel, 352 wide: the header, the access card while
// gestures cannot run, the halves and corners rows, the maximize and center
// tiles, and Settings and Quit. The card and the tiles follow `isActive`
// (the gesture monitor's) while the view is open.
class MenuView final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int panelWidth = 352;
    static constexpr int padding = 16;
    static constexpr double cornerRadius = 20;

    // `capability` is asked once, now, when gestures are not running.
    MenuView(MenuActions actions, Observable<bool>& isActive,
             const std::function<Capability()>& capability, QWidget* parent = nullptr);

    // The size the panel takes: the fixed width and the height of the content.
    QSize fittingSize() const;

    // For tests and the gallery.
    AccessCard* accessCard() const { return card_; }
    const std::vector<TileButton*>& tiles() const { return tiles_; }
    TileButton* tile(SnapPosition position) const;
    QPushButton* settingsButton() const { return settings_; }
    QPushButton* quitButton() const { return quit_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* header();
    QWidget* section(const char* title, const std::vector<SnapPosition>& positions);
    QWidget* wideRow();
    QWidget* footer();
    void follow(bool active);

    MenuActions actions_;
    QPointer<AccessCard> card_;
    std::vector<TileButton*> tiles_;
    std::vector<QWidget*> positionGroup_;
    QPushButton* settings_ = nullptr;
    QPushButton* quit_ = nullptr;
    Observable<bool>::Subscription subscription_;
};

}  // namespace tarvo::menu
