#pragma once

#include <QWidget>

class QVBoxLayout;

namespace tarvo::lumet {

// A card: its content padded on all four sides, over a "surface" fill in a
// rounded rectangle of radius 20, with a one-point "hairline" border inside.
class LumetCard : public QWidget {
    Q_OBJECT
  public:
    static constexpr double radius = 20;

    explicit LumetCard(int padding, QWidget* parent = nullptr);
    // Where the card's content goes.
    QVBoxLayout* contentLayout() const { return layout_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QVBoxLayout* layout_;
};

// Puts `content` inside a new card with the given padding.
LumetCard* lumetCard(QWidget* content, int padding, QWidget* parent = nullptr);

// A card holding one section of a form: `inner` is the column its controls
// go into, spaced as every section's are.
LumetCard* sectionCard(QVBoxLayout*& inner);

}  // namespace tarvo::lumet
