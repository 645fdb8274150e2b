#include "ui/assist/picker_tile.h"

#include <QKeyEvent>
#include <QScrollArea>

#include "ui/assist/picker_grid.h"
#include "ui/style/focus_ring.h"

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

namespace {

// A plain window drawn in the design system's colours: a title bar over a
// body, for applications that name no icon.
QIcon fallbackWindowIcon() {
    QPixmap pixmap(96, 96);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(10, 16, 76, 64);
    p.setPen(QPen(colors::textSecondary(), 4));
    p.setBrush(colors::bgTop());
    p.drawRoundedRect(frame, 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(colors::textSecondary());
    p.drawRect(QRectF(frame.left() + 2, frame.top() + 16, frame.width() - 4, 4));
    p.end();
    return QIcon(pixmap);
}

}  // namespace

QIcon applicationIcon(const RunningApplication& app) {
    const QString icon = QString::fromStdString(app.icon);
    QIcon found;
    if (QFileInfo(icon).isAbsolute()) {
        found = QIcon(icon);
    } else if (!icon.isEmpty()) {
        found = QIcon::fromTheme(icon);
    }
    // An application without an icon (xclock) still gets one, so its tile
    // has no gap: the theme's generic program icon, else a drawn window.
    const auto missing = [](const QIcon& i) {
        return i.isNull() || i.pixmap(PickerTile::iconSize).isNull();
    };
    if (missing(found)) found = QIcon::fromTheme(QStringLiteral("application-x-executable"));
    if (missing(found)) found = fallbackWindowIcon();
    return found;
}

PickerTile::PickerTile(const SnapAssistItem& item, QWidget* parent)
    : QAbstractButton(parent),
      title_(QString::fromStdString(item.title)),
      appName_(QString::fromStdString(item.app.localizedName)),
      icon_(applicationIcon(item.app)) {
    setFixedSize(tileWidth, tileHeight);
    setCursor(Qt::PointingHandCursor);
    // Arrows move the keyboard between tiles, Return or Enter chooses.
    setFocusPolicy(Qt::StrongFocus);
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
    p.setBrush(isHighlighted() ? colors::surfaceSelected() : colors::surface());
    p.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    if (hasFocus()) lumet::paintFocusRing(p, QRectF(rect()), cornerRadius);

    const QStringList lines = titleLinesShown();
    const QFontMetricsF titleMetrics(fonts::body());
    const QFontMetricsF nameMetrics(fonts::label());
    const double titleHeight = lines.size() * titleMetrics.lineSpacing();
    const double stack = iconSize + spacing + titleHeight + spacing + nameMetrics.height();
    // The stack is centred; a two-line title may reach into the padding.
    double y = (tileHeight - stack) / 2;

    const QRect iconRect((tileWidth - iconSize) / 2, static_cast<int>(y), iconSize, iconSize);
    icon_.paint(&p, iconRect);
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

bool PickerTile::isHighlighted() const {
    return hovering_ || hasFocus();
}

void PickerTile::keyPressEvent(QKeyEvent* event) {
    std::vector<QWidget*> tiles;
    if (parentWidget() != nullptr) {
        for (auto* tile : parentWidget()->findChildren<PickerTile*>(Qt::FindDirectChildrenOnly))
            tiles.push_back(tile);
    }
    if (!lumet::handleTileKey(this, tiles, event)) QAbstractButton::keyPressEvent(event);
}

void PickerTile::focusInEvent(QFocusEvent* event) {
    // A tile reached with the arrows scrolls into view.
    for (QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
            scroll->ensureWidgetVisible(this, 0, PickerGrid::rowSpacing);
            break;
        }
    }
    update();
    QAbstractButton::focusInEvent(event);
}

void PickerTile::focusOutEvent(QFocusEvent* event) {
    update();
    QAbstractButton::focusOutEvent(event);
}

bool PickerTile::hitButton(const QPoint& pos) const {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    return shape.contains(pos);
}

}  // namespace tarvo::ui
