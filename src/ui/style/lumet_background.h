#pragma once

#include <QRectF>
#include <QWidget>

class QPainter;

namespace tarvo::lumet {

// The window background: a vertical gradient from "bg-top" through "bg-mid"
// (at 0.42) to "bg-bottom", reaching every edge of the widget.
class LumetBackground : public QWidget {
    Q_OBJECT
  public:
    explicit LumetBackground(QWidget* parent = nullptr);

    // Fills `rect` with the gradient; with a radius, only the rounded
    // rectangle inside it (the rest stays untouched).
    static void paint(QPainter& painter, const QRectF& rect, double radius = 0);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The one-point border of cards, tiles, buttons and panels: the rounded
// rectangle's outline in `color`, stroked inside the shape.
void strokeInside(QPainter& painter, const QRectF& rect, double radius, const QColor& color);

}  // namespace tarvo::lumet
