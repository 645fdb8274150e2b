#include "ui/style/button_styles.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <cmath>

#include "ui/style/colors.h"
#include "ui/style/fonts.h"
#include "ui/style/lumet_background.h"

namespace tarvo::lumet {

CapsuleButtonStyle::CapsuleButtonStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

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

    painter->setFont(font());
    painter->setPen(l.text);
    const QRect textArea = option->rect.adjusted(horizontalPadding(), 0, -horizontalPadding(), 0);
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
                      2 * horizontalPadding();
    const int height = std::max(minimumHeight(), static_cast<int>(std::ceil(metrics.height())) + 8);
    return {width, height};
}

void CapsuleButtonStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    widget->setFont(font());
    widget->setSizePolicy(sizePolicy());
    widget->setMinimumHeight(minimumHeight());
    widget->setAttribute(Qt::WA_Hover);
    if (auto* push = qobject_cast<QPushButton*>(widget)) {
        // The default-button frame and the focus rectangle are not part of
        // the look; Return still presses a focused button.
        push->setAutoDefault(false);
        push->setFlat(false);
    }
}

void PrimaryButtonStyle::apply(QAbstractButton* button) {
    auto* style = new PrimaryButtonStyle;
    style->setParent(button);
    button->setStyle(style);
}

CapsuleButtonStyle::Look PrimaryButtonStyle::look(bool enabled, bool pressed) const {
    return {pressed || !enabled ? colors::surfaceDisabled() : colors::surfaceSelected(),
            enabled ? colors::textBody() : colors::textMuted()};
}

QFont PrimaryButtonStyle::font() const {
    return fonts::system(15, QFont::DemiBold);
}

QSizePolicy PrimaryButtonStyle::sizePolicy() const {
    return {QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::PushButton};
}

void SecondaryButtonStyle::apply(QAbstractButton* button) {
    auto* style = new SecondaryButtonStyle;
    style->setParent(button);
    button->setStyle(style);
}

CapsuleButtonStyle::Look SecondaryButtonStyle::look(bool, bool pressed) const {
    return {pressed ? colors::surfaceSelected() : colors::surfaceControl(), colors::textBody()};
}

QFont SecondaryButtonStyle::font() const {
    return fonts::system(14, QFont::DemiBold);
}

QSizePolicy SecondaryButtonStyle::sizePolicy() const {
    return {QSizePolicy::Fixed, QSizePolicy::Fixed, QSizePolicy::PushButton};
}

}  // namespace tarvo::lumet
