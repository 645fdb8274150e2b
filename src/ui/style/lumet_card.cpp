#include "ui/style/lumet_card.h"

#include <QPainter>
#include <QVBoxLayout>

#include "ui/style/colors.h"
#include "ui/style/lumet_background.h"

namespace tarvo::lumet {

LumetCard::LumetCard(int padding, QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(padding, padding, padding, padding);
    layout_->setSpacing(0);
}

void LumetCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::surface());
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    strokeInside(painter, QRectF(rect()), radius, colors::hairline());
}

LumetCard* lumetCard(QWidget* content, int padding, QWidget* parent) {
    auto* card = new LumetCard(padding, parent);
    card->contentLayout()->addWidget(content);
    return card;
}

LumetCard* sectionCard(QVBoxLayout*& inner) {
    auto* card = new LumetCard(16);
    inner = new QVBoxLayout;
    inner->setSpacing(12);
    card->contentLayout()->addLayout(inner);
    return card;
}

}  // namespace tarvo::lumet
