#pragma once

#include <QAbstractButton>
#include <QFont>
#include <QStringList>

#include "core/snap_position.h"

namespace tarvo::menu {

// A title laid out for a tile: at most `maxLines` lines at the font's size,
// or shrunk to `minScale` of it when that is what fits; elided on the last
// line when even that does not fit.
struct FittedTitle {
    double scale = 1;
    QStringList lines;
};
FittedTitle fitTitle(const QString& text, const QFont& font, double width, int maxLines = 2,
                     double minScale = 0.85);

// What the two tiles share: the position they snap to, the hover state and
// its colours. A click is the button's `clicked`; a disabled tile ignores
// clicks and is drawn dimmed.
class TileButton : public QAbstractButton {
    Q_OBJECT
  public:
    SnapPosition position() const { return position_; }
    bool hovering() const { return hovering_; }
    // Under the pointer or holding the keyboard, and enabled.
    bool highlighted() const;
    // "text-body" while highlighted, else "text-secondary"; "text-muted" when
    // disabled.
    QColor foreground() const;
    // "surface-selected" while highlighted, else "surface".
    QColor background() const;

  protected:
    TileButton(SnapPosition position, QWidget* parent);
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The keyboard's ring inside `shape` while the tile has it.
    void paintFocus(QPainter& painter, const QRectF& shape, double radius) const;
    // The position's title in the interface language, read when drawn.
    QString title() const;

  private:
    SnapPosition position_;
    bool hovering_ = false;
};

// A tile of the halves and corners rows: the glyph (26) over the title (11
// semibold, up to two lines), in a rounded rectangle of radius 14, at least
// 80 high; the tiles of a row share its width.
class Tile final : public TileButton {
    Q_OBJECT
  public:
    explicit Tile(SnapPosition position, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    static QFont titleFont();

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A wide tile for maximize and center: the glyph (20) beside the title (13
// semibold) in a capsule at least 44 high.
class WideTile final : public TileButton {
    Q_OBJECT
  public:
    explicit WideTile(SnapPosition position, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static QFont titleFont();

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarvo::menu
