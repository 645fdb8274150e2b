#pragma once

#include <QColor>
#include <QFont>
#include <QProxyStyle>

class QAbstractButton;
class QStyleOptionButton;

namespace tarvo::lumet {

// A push button drawn as a capsule with a one-point "hairline" border: the
// shared part of the two button styles. The whole capsule is the hit area
// (the button's rectangle holds it). Built on Fusion, whatever the desktop's
// style.
class CapsuleButtonStyle : public QProxyStyle {
    Q_OBJECT
  public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

    // What the capsule looks like in a state.
    struct Look {
        QColor fill;
        QColor text;
    };
    virtual Look look(bool enabled, bool pressed) const = 0;
    virtual QFont font() const = 0;

  protected:
    CapsuleButtonStyle();
    // Padding left and right of the label, and the least height.
    virtual int horizontalPadding() const = 0;
    virtual int minimumHeight() const = 0;
    virtual QSizePolicy sizePolicy() const = 0;
};

// The main action of a view: 15 semibold, as wide as offered, at least 44
// high; "surface-selected", or "surface-disabled" while pressed or disabled;
// the label "text-body", or "text-muted" when disabled.
class PrimaryButtonStyle final : public CapsuleButtonStyle {
    Q_OBJECT
  public:
    // Gives the button this style (owned by the button).
    static void apply(QAbstractButton* button);

    Look look(bool enabled, bool pressed) const override;
    QFont font() const override;

  protected:
    int horizontalPadding() const override { return 16; }
    int minimumHeight() const override { return 44; }
    QSizePolicy sizePolicy() const override;
};

// Other actions: 14 semibold, 16 of padding each side, as wide as its label,
// at least 32 high; "surface-control", or "surface-selected" while pressed.
// A disabled one keeps its colours and stops reacting.
class SecondaryButtonStyle final : public CapsuleButtonStyle {
    Q_OBJECT
  public:
    static void apply(QAbstractButton* button);

    Look look(bool enabled, bool pressed) const override;
    QFont font() const override;

  protected:
    int horizontalPadding() const override { return 16; }
    int minimumHeight() const override { return 32; }
    QSizePolicy sizePolicy() const override;
};

}  // namespace tarvo::lumet
