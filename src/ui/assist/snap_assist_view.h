#pragma once

#include <QLabel>
#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <vector>

#include "assist/picker_surface.h"
#include "ui/assist/picker_tile.h"

namespace tarvo::ui {

// The tiles of the picker, placed by `layoutPickerGrid` for the width they
// are given; as tall as the rows need.
class PickerGridView final : public QWidget {
  public:
    explicit PickerGridView(QWidget* parent = nullptr) : QWidget(parent) {}

    void addTile(PickerTile* tile);
    const std::vector<PickerTile*>& tiles() const { return tiles_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void place();

    std::vector<PickerTile*> tiles_;
};

// The content of the Snap Assist picker: a dark rounded card with a heading,
// a grid of the offered windows that scrolls when they do not fit, and a
// hint that Escape closes it. Clicking a tile hands its item to `choose`.
// The texts are read in the interface language when the view is built.
class SnapAssistView final : public QWidget {
  public:
    static constexpr double cornerRadius = 20;
    static constexpr int padding = 20;
    static constexpr int spacing = 14;

    SnapAssistView(std::vector<SnapAssistItem> items, std::function<void(SnapAssistItem)> choose,
                   QWidget* parent = nullptr);

    const std::vector<PickerTile*>& tiles() const { return grid_->tiles(); }
    QLabel& heading() { return *heading_; }
    QLabel& hint() { return *hint_; }
    QScrollArea& scrollArea() { return *scroll_; }
    PickerGridView& grid() { return *grid_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* heading_;
    QScrollArea* scroll_;
    PickerGridView* grid_;
    QLabel* hint_;
};

}  // namespace tarvo::ui
