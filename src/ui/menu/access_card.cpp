#include "ui/menu/access_card.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/i18n/messages.h"
#include "ui/style/colors.h"
#include "ui/style/fonts.h"

namespace tarvo::menu {
namespace {

QLabel* label(const QString& text, const QFont& font, const QColor& color) {
    auto* l = new QLabel(text);
    l->setFont(font);
    l->setWordWrap(true);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color);
    l->setPalette(palette);
    return l;
}

}  // namespace

QString AccessCard::sentence(const std::optional<Message>& missing) {
    if (!missing || missing->english.empty()) {
        return QCoreApplication::translate("Tarvo",
                                           "This desktop does not let Tarvo arrange windows.");
    }
    // The capability check's reason in the interface language.
    QString text = ui::localized(*missing);
    text[0] = text[0].toUpper();
    if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    return text;
}

AccessCard::AccessCard(const Capability& capability, QWidget* parent) : LumetCard(16, parent) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    heading_ = label(QCoreApplication::translate("Tarvo", "Tarvo cannot arrange windows yet"),
                     lumet::fonts::section(), lumet::colors::textBody());
    reason_ =
        label(sentence(capability.missing), lumet::fonts::legend(), lumet::colors::textBody());
    advice_ = label(QCoreApplication::translate(
                        "Tarvo",
                        "Tarvo needs an X11 session, XInput 2.2 or later and a window manager "
                        "that follows EWMH. Gestures start by themselves once these are in place."),
                    lumet::fonts::legend(), lumet::colors::textSecondary());
    layout->addWidget(heading_);
    layout->addWidget(reason_);
    layout->addWidget(advice_);
    contentLayout()->addWidget(column);
}

QString AccessCard::heading() const {
    return heading_->text();
}
QString AccessCard::reason() const {
    return reason_->text();
}
QString AccessCard::advice() const {
    return advice_->text();
}

}  // namespace tarvo::menu
