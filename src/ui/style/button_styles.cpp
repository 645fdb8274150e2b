#include "ui/style/button_styles.h"

#include "ui/style/focus_ring.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <cmath>
#include <utility>

#include "ui/style/colors.h"
#include "ui/style/fonts.h"
#include "ui/style/lumet_background.h"

namespace tarvo::lumet {

CapsuleButtonStyle::CapsuleButtonStyle(Variant variant)
    : QProxyStyle(QStyleFactory::create("Fusion")), variant_(std::move(variant)) {}

void CapsuleButtonStyle::apply(QAbstractButton* button, const Variant& variant) {
    auto* style = new CapsuleButtonStyle(variant);
    style->setParent(button);
    button->setStyle(style);
}

CapsuleButtonStyle::Look CapsuleButtonStyle::look(bool enabled, bool pressed) const {
    Look l{pressed ? variant_.pressedFill : variant_.fill, variant_.text};
    if (!enabled) {
        l.fill = variant_.disabledFill.value_or(l.fill);
        l.text = variant_.disabledText.value_or(l.text);
    }
    return l;
}

QFont CapsuleButtonStyle::font() const {
    return fonts::system(variant_.fontSize, QFont::DemiBold);
}

void CapsuleButtonStyle::drawControl(ControlElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButton || button == nullptr) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const bool enabled = (option->state & State_Enabled) != 0;
    const bool pressed = (option->state & (State_Sunken | State_On)) != 0;
    const Look l = look(enabled, pressed);
    const QRectF r(option->rect);
    const double radius = r.height() / 2;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(l.fill);
    painter->drawRoundedRect(r, radius, radius);
    strokeInside(*painter, r, radius, colors::hairline());
    // Which button has the keyboard shows, as on every control.
    if ((option->state & State_HasFocus) != 0) paintFocusRing(*painter, r, radius);

    painter->setFont(font());
    painter->setPen(l.text);
    const QRect textArea =
        option->rect.adjusted(variant_.horizontalPadding, 0, -variant_.horizontalPadding, 0);
    const QFontMetricsF metrics(font());
    const QString text = metrics.horizontalAdvance(button->text) <= textArea.width()
                             ? button->text
                             : metrics.elidedText(button->text, Qt::ElideRight, textArea.width());
    painter->drawText(textArea, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter->restore();
}

QSize CapsuleButtonStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                           const QSize& contents, const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (type != CT_PushButton || button == nullptr) {
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    }
    const QFontMetricsF metrics(font());
    const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(button->text))) +
                      2 * variant_.horizontalPadding;
    const int height =
        std::max(variant_.minimumHeight, static_cast<int>(std::ceil(metrics.height())) + 8);
    return {width, height};
}

void CapsuleButtonStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    widget->setFont(font());
    widget->setSizePolicy(
        QSizePolicy(variant_.widthPolicy, QSizePolicy::Fixed, QSizePolicy::PushButton));
    widget->setMinimumHeight(variant_.minimumHeight);
    widget->setAttribute(Qt::WA_Hover);
    if (auto* push = qobject_cast<QPushButton*>(widget)) {
        // The default-button frame and Fusion's focus rectangle are not part
        // of the look (the capsule draws its own ring); the window presses
        // a focused button on Return.
        push->setAutoDefault(false);
        push->setFlat(false);
    }
}

CapsuleButtonStyle::Variant PrimaryButtonStyle::variant() {
    return {.fontSize = 15,
            .horizontalPadding = 16,
            .minimumHeight = 44,
            .widthPolicy = QSizePolicy::Expanding,
            .fill = colors::surfaceSelected(),
            .pressedFill = colors::surfaceDisabled(),
            .disabledFill = colors::surfaceDisabled(),
            .text = colors::textBody(),
            .disabledText = colors::textMuted()};
}

CapsuleButtonStyle::Variant SecondaryButtonStyle::variant() {
    return {.fontSize = 14,
            .horizontalPadding = 16,
            .minimumHeight = 32,
            .widthPolicy = QSizePolicy::Fixed,
            .fill = colors::surfaceControl(),
            .pressedFill = colors::surfaceSelected(),
            // Switched off looks it ("Remove" with nothing selected).
            .disabledFill = colors::surfaceDisabled(),
            .text = colors::textBody(),
            .disabledText = colors::textMuted()};
}

}  // namespace tarvo::lumet
