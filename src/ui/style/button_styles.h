#pragma once

#include <QColor>
#include <QFont>
#include <QProxyStyle>
#include <QSizePolicy>

#include <optional>

class QAbstractButton;
class QStyleOptionButton;

namespace tarvo::lumet {

// A push button drawn as a capsule with a one-point "hairline" border. One
// class draws both button looks of the design system; a `Variant` says which.
// The whole capsule is the hit area (the button's rectangle holds it). Built
// on Fusion, whatever the desktop's style.
class CapsuleButtonStyle final : public QProxyStyle {
    Q_OBJECT
  public:
    // What a capsule button is: its label's text style, its sizes, and its
    // colours in each state.
    struct Variant {
        int fontSize = 14;           // semibold, device-independent pixels
        int horizontalPadding = 16;  // left and right of the label
        int minimumHeight = 32;
        // Expanding fills the width offered; Fixed follows the label.
        QSizePolicy::Policy widthPolicy = QSizePolicy::Fixed;
        QColor fill;
        QColor pressedFill;
        // None: a disabled button keeps the colours it would have enabled.
        std::optional<QColor> disabledFill{};
        QColor text;
        std::optional<QColor> disabledText{};
    };

    // Gives the button a style made from `variant` (owned by the button).
    static void apply(QAbstractButton* button, const Variant& variant);

    explicit CapsuleButtonStyle(Variant variant);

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
    Look look(bool enabled, bool pressed) const;
    QFont font() const;
    const Variant& variant() const { return variant_; }

  private:
    Variant variant_;
};

// The main action of a view: 15 semibold, as wide as offered, at least 44
// high; "surface-selected", or "surface-disabled" while pressed or disabled;
// the label "text-body", or "text-muted" when disabled.
struct PrimaryButtonStyle {
    static CapsuleButtonStyle::Variant variant();
    static void apply(QAbstractButton* button) { CapsuleButtonStyle::apply(button, variant()); }
};

// Other actions: 14 semibold, 16 of padding each side, as wide as its label,
// at least 32 high; "surface-control", or "surface-selected" while pressed.
// A disabled one keeps its colours and stops reacting.
struct SecondaryButtonStyle {
    static CapsuleButtonStyle::Variant variant();
    static void apply(QAbstractButton* button) { CapsuleButtonStyle::apply(button, variant()); }
};

}  // namespace tarvo::lumet
