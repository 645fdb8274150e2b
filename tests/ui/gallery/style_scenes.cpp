// The design system on its own: text styles, a card, both button styles in
// every state, with texts the windows really show (the welcome window's access
// step), so every language's catalogue has them.

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gallery.h"
#include "ui/style/button_styles.h"
#include "ui/style/colors.h"
#include "ui/style/fonts.h"
#include "ui/style/lumet_background.h"
#include "ui/style/lumet_card.h"

namespace {

using namespace tarvo::lumet;

QLabel* text(const QString& content, const QFont& font, const QColor& color) {
    auto* label = new QLabel(content);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

}  // namespace

TARVO_GALLERY_SCENES(styleScenes) {
    gallery.add(QStringLiteral("style-design-system"), [](const tarvo::gallery::Context&) {
        tarvo::gallery::Shot shot;
        auto background = std::make_unique<LumetBackground>();
        background->setFixedWidth(420);
        auto* column = new QVBoxLayout(background.get());
        column->setContentsMargins(24, 24, 24, 24);
        column->setSpacing(12);
        column->addWidget(text(QCoreApplication::translate("Tarvo", "Tarvo"), fonts::title(),
                               colors::textBody()));
        column->addWidget(text(QCoreApplication::translate("Tarvo", "Halves"), fonts::section(),
                               colors::textBody()));
        column->addWidget(text(QCoreApplication::translate("Tarvo", "Corners"), fonts::body(),
                               colors::textBody()));
        column->addWidget(text(QCoreApplication::translate("Tarvo", "Settings…"), fonts::legend(),
                               colors::textSecondary()));
        column->addWidget(text(QCoreApplication::translate("Tarvo", "Quit Tarvo"), fonts::label(),
                               colors::textSecondary()));

        auto* inCard = new QWidget;
        auto* cardColumn = new QVBoxLayout(inCard);
        cardColumn->setContentsMargins(0, 0, 0, 0);
        cardColumn->setSpacing(12);
        // Wrapped, as the welcome window's access card wraps it.
        auto* heading =
            text(QCoreApplication::translate("Tarvo", "Tarvo can't control windows yet"),
                 fonts::section(), colors::textBody());
        heading->setWordWrap(true);
        cardColumn->addWidget(heading);
        auto* primary = new QPushButton(QCoreApplication::translate("Tarvo", "Check Again"));
        PrimaryButtonStyle::apply(primary);
        cardColumn->addWidget(primary);
        auto* pressed = new QPushButton(QCoreApplication::translate("Tarvo", "Check Again"));
        PrimaryButtonStyle::apply(pressed);
        pressed->setDown(true);
        cardColumn->addWidget(pressed);
        auto* disabled = new QPushButton(QCoreApplication::translate("Tarvo", "Check Again"));
        PrimaryButtonStyle::apply(disabled);
        disabled->setEnabled(false);
        cardColumn->addWidget(disabled);
        auto* row = new QHBoxLayout;
        for (const bool down : {false, true}) {
            auto* secondary = new QPushButton(QCoreApplication::translate("Tarvo", "Settings…"));
            SecondaryButtonStyle::apply(secondary);
            secondary->setDown(down);
            row->addWidget(secondary);
        }
        row->addStretch();
        cardColumn->addLayout(row);
        column->addWidget(lumetCard(inCard, 16));
        column->addStretch();
        shot.widget = std::move(background);
        return shot;
    });
}
