#pragma once

#include <QAbstractButton>
#include <QIcon>

#include "assist/picker_surface.h"

namespace tarvo::ui {

// The icon of an application as the workspace names it: a file path, or a
// name in the desktop's icon theme; the theme's generic program icon, or a
// drawn window, when there is none.
QIcon applicationIcon(const RunningApplication& app);

// One window in the Snap Assist picker: the application's icon, the window's
// title (two lines at most) and the application's name, on a rounded tile
// that lights up under the pointer or when the arrows bring the keyboard to
// it. Clicking anywhere on the tile, Return or Enter presses it.
class PickerTile final : public QAbstractButton {
  public:
    static constexpr int tileWidth = 128;
    static constexpr int tileHeight = 120;
    static constexpr int padding = 10;
    static constexpr int spacing = 8;
    static constexpr int iconSize = 48;
    static constexpr double cornerRadius = 20;
    static constexpr int titleLines = 2;

    PickerTile(const SnapAssistItem& item, QWidget* parent = nullptr);

    bool isHovering() const { return hovering_; }
    // Lit up: under the pointer, or holding the keyboard (then also ringed).
    bool isHighlighted() const;
    // The title as drawn, one entry per line.
    QStringList titleLinesShown() const;
    QString appNameShown() const;
    QSize sizeHint() const override { return {tileWidth, tileHeight}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QRectF textBox() const;

    QString title_;
    QString appName_;
    QIcon icon_;
    bool hovering_ = false;
};

}  // namespace tarvo::ui
