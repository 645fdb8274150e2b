#include "ui/assist/picker_tile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include "ui/assist/text_lines.h"
#include "ui/style/colors.h"
#include "ui/style/fonts.h"

namespace tarvo::ui {

namespace colors = lumet::colors;
namespace fonts = lumet::fonts;

QIcon applicationIcon(const RunningApplication& app) {
    const QString icon = QString::fromStdString(app.icon);
    if (icon.isEmpty()) return {};
    if (QFileInfo(icon).isAbsolute()) return QIcon(icon);
    return QIcon::fromTheme(icon);
}

PickerTile::PickerTile(const SnapAssistItem& item, QWidget* parent)
    : QAbstractButton(parent),
      title_(QString::fromStdString(item.title)),
      appName_(QString::fromStdString(item.app.localizedName)),
      icon_(applicationIcon(item.app)) {
    setFixedSize(tileWidth, tileHeight);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QCoreApplication::translate("Tarvo", "%1, %2").arg(title_, appName_));
}

QRectF PickerTile::textBox() const {
    return QRectF(rect()).adjusted(padding, 0, -padding, 0);
}

QStringList PickerTile::titleLinesShown() const {
    return textLines(title_, fonts::body(), textBox().width(), titleLines);
}

QString PickerTile::appNameShown() const {
    return QFontMetricsF(fonts::label()).elidedText(appName_, Qt::ElideRight, textBox().width());
}

void PickerTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(hovering_ ? colors::surfaceSelected() : colors::surface());
    p.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);

    const QStringList lines = titleLinesShown();
    const QFontMetricsF titleMetrics(fonts::body());
    const QFontMetricsF nameMetrics(fonts::label());
    const double titleHeight = lines.size() * titleMetrics.lineSpacing();
    const double stack = iconSize + spacing + titleHeight + spacing + nameMetrics.height();
    // The stack is centred; a two-line title may reach into the padding.
    double y = (tileHeight - stack) / 2;

    const QRect iconRect((tileWidth - iconSize) / 2, static_cast<int>(y), iconSize, iconSize);
    if (!icon_.isNull()) icon_.paint(&p, iconRect);
    y += iconSize + spacing;

    const QRectF box = textBox();
    p.setFont(fonts::body());
    p.setPen(colors::textBody());
    for (const QString& line : lines) {
        p.drawText(QRectF(box.left(), y, box.width(), titleMetrics.lineSpacing()),
                   Qt::AlignHCenter | Qt::AlignTop, line);
        y += titleMetrics.lineSpacing();
    }
    y += spacing;
    p.setFont(fonts::label());
    p.setPen(colors::textSecondary());
    p.drawText(QRectF(box.left(), y, box.width(), nameMetrics.height()),
               Qt::AlignHCenter | Qt::AlignTop, appNameShown());
}

void PickerTile::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PickerTile::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

bool PickerTile::hitButton(const QPoint& pos) const {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    return shape.contains(pos);
}

}  // namespace tarvo::ui
