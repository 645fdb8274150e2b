#include "ui/style/appearance.h"

#include <QApplication>
#include <QScrollArea>
#include <QStyleFactory>
#include <QWidget>

#include "ui/style/colors.h"

namespace tarvo::lumet {

QColor opaqueOverBackground(const QColor& color) {
    const QColor base = colors::bgMid();
    const double a = color.alphaF();
    return QColor::fromRgbF(static_cast<float>(color.redF() * a + base.redF() * (1 - a)),
                            static_cast<float>(color.greenF() * a + base.greenF() * (1 - a)),
                            static_cast<float>(color.blueF() * a + base.blueF() * (1 - a)));
}

QPalette darkPalette() {
    using namespace colors;
    QPalette p;
    const QColor window = bgMid();
    const QColor control = opaqueOverBackground(surfaceControl());
    const QColor selected = opaqueOverBackground(surfaceSelected());
    // Every role of every group: a role left out would come from the
    // desktop's theme, and a light theme's black text on our dark surfaces
    // cannot be read.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, textBody());
        p.setColor(group, QPalette::Base, opaqueOverBackground(surface()));
        p.setColor(group, QPalette::AlternateBase, control);
        p.setColor(group, QPalette::Text, textBody());
        p.setColor(group, QPalette::Button, control);
        p.setColor(group, QPalette::ButtonText, textBody());
        p.setColor(group, QPalette::BrightText, textBody());
        p.setColor(group, QPalette::Highlight, selected);
        p.setColor(group, QPalette::HighlightedText, textBody());
        p.setColor(group, QPalette::PlaceholderText, textMuted());
        p.setColor(group, QPalette::ToolTipBase, bgTop());
        p.setColor(group, QPalette::ToolTipText, textBody());
        p.setColor(group, QPalette::Link, textBody());
        p.setColor(group, QPalette::LinkVisited, textSecondary());
        p.setColor(group, QPalette::Light, opaqueOverBackground(surfaceRaised()));
        p.setColor(group, QPalette::Midlight, control);
        p.setColor(group, QPalette::Mid, opaqueOverBackground(hairline()));
        p.setColor(group, QPalette::Dark, bgBottom());
        p.setColor(group, QPalette::Shadow, QColor(0, 0, 0));
        p.setColor(group, QPalette::NoRole, window);
    }
    p.setColor(QPalette::Disabled, QPalette::Base, opaqueOverBackground(surfaceDisabled()));
    p.setColor(QPalette::Disabled, QPalette::Button, opaqueOverBackground(surfaceDisabled()));
    for (const auto role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText,
          QPalette::PlaceholderText, QPalette::BrightText, QPalette::Link, QPalette::LinkVisited}) {
        p.setColor(QPalette::Disabled, role, textMuted());
    }
    p.setColor(QPalette::Disabled, QPalette::Highlight, opaqueOverBackground(surfaceDisabled()));
    return p;
}

void installAppearance() {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
    }
    QApplication::setPalette(darkPalette());
}

void makeDark(QWidget* window) {
    window->setPalette(darkPalette());
}

void showBackgroundThrough(QScrollArea* scroll) {
    // A palette, not a style sheet: a style sheet on the scroll area would
    // hand everything inside it the application's palette instead of the
    // window's, and a light theme's text would be black on our background.
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    // setWidget() makes the content fill its background; undone here.
    if (QWidget* content = scroll->widget()) content->setAutoFillBackground(false);
}

}  // namespace tarvo::lumet
