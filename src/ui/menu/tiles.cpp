#include "ui/menu/tiles.h"

#include <QKeyEvent>

#include "ui/style/focus_ring.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "ui/glyphs/glyph.h"
#include "ui/style/colors.h"
#include "ui/style/fonts.h"
#include "ui/style/lumet_background.h"

namespace tarvo::menu {
namespace {

constexpr double tileRadius = 14;
constexpr int tileGlyph = 26;
constexpr int tileSpacing = 6;
constexpr int tileVerticalPadding = 8;
constexpr int tileHorizontalPadding = 2;
constexpr int tileMinimumHeight = 80;
constexpr int wideGlyph = 20;
constexpr int wideSpacing = 8;
constexpr int wideMinimumHeight = 44;

// Lays the text out in lines of `width`; false when a word is wider than
// the line or more than `maxLines` lines are needed.
bool wrap(const QString& text, const QFont& font, double width, int maxLines, QStringList& lines) {
    lines.clear();
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    bool fits = true;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (line.naturalTextWidth() > width + 0.01) fits = false;
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return fits && lines.size() <= maxLines;
}

void drawGlyph(QPainter& painter, const QRectF& box, SnapPosition position, const QColor& color) {
    const glyphs::GlyphSpec spec = glyphs::positionGlyph(position);
    glyphs::draw(painter, box, spec.fill, spec.directions, color, glyphs::lineWidth);
}

}  // namespace

FittedTitle fitTitle(const QString& text, const QFont& font, double width, int maxLines,
                     double minScale) {
    FittedTitle fitted;
    for (const double scale : {1.0, minScale}) {
        fitted.scale = scale;
        if (wrap(text, font, width / scale, maxLines, fitted.lines)) return fitted;
    }
    // Shrunk and still too long: keep the lines that fit, the last one elided.
    const double width85 = width / minScale;
    QStringList lines;
    wrap(text, font, width85, 1000, lines);
    while (lines.size() > maxLines) {
        lines[maxLines - 1] += QLatin1Char(' ') + lines.takeLast();
    }
    const QFontMetricsF metrics(font);
    for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, width85);
    fitted.lines = lines;
    return fitted;
}

// --- TileButton -------------------------------------------------------------

TileButton::TileButton(SnapPosition position, QWidget* parent)
    : QAbstractButton(parent), position_(position) {
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // Tab and the arrows reach every tile; Return or Enter snaps.
    setFocusPolicy(Qt::StrongFocus);
}

bool TileButton::highlighted() const {
    return (hovering_ || hasFocus()) && isEnabled();
}

void TileButton::keyPressEvent(QKeyEvent* event) {
    std::vector<QWidget*> tiles;
    for (auto* tile : window()->findChildren<TileButton*>()) tiles.push_back(tile);
    if (!lumet::handleTileKey(this, tiles, event)) QAbstractButton::keyPressEvent(event);
}

void TileButton::focusInEvent(QFocusEvent* event) {
    update();
    QAbstractButton::focusInEvent(event);
}

void TileButton::focusOutEvent(QFocusEvent* event) {
    update();
    QAbstractButton::focusOutEvent(event);
}

void TileButton::paintFocus(QPainter& painter, const QRectF& shape, double radius) const {
    if (hasFocus()) lumet::paintFocusRing(painter, shape, radius);
}

QString TileButton::title() const {
    return QCoreApplication::translate("Tarvo", std::string(position_.englishTitle()).c_str());
}

QColor TileButton::foreground() const {
    if (!isEnabled()) return lumet::colors::textMuted();
    return highlighted() ? lumet::colors::textBody() : lumet::colors::textSecondary();
}

QColor TileButton::background() const {
    return highlighted() ? lumet::colors::surfaceSelected() : lumet::colors::surface();
}

void TileButton::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TileButton::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TileButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) updateGeometry();
    QAbstractButton::changeEvent(event);
}

// --- Tile ---------------------------------------------------------------------

Tile::Tile(SnapPosition position, QWidget* parent) : TileButton(position, parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(title());
}

QFont Tile::titleFont() {
    return lumet::fonts::system(11, QFont::DemiBold);
}

QSize Tile::sizeHint() const {
    return {60, heightForWidth(60)};
}

QSize Tile::minimumSizeHint() const {
    return {40, tileMinimumHeight};
}

int Tile::heightForWidth(int width) const {
    const FittedTitle fitted = fitTitle(title(), titleFont(), width - 2 * tileHorizontalPadding);
    const double textHeight =
        QFontMetricsF(titleFont()).lineSpacing() * fitted.scale * fitted.lines.size();
    const int content = tileGlyph + tileSpacing + static_cast<int>(std::ceil(textHeight));
    return std::max(tileMinimumHeight, content + 2 * tileVerticalPadding);
}

void Tile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(background());
    painter.drawRoundedRect(r, tileRadius, tileRadius);
    paintFocus(painter, r, tileRadius);
    lumet::strokeInside(painter, r, tileRadius, lumet::colors::hairline());

    const double textWidth = width() - 2 * tileHorizontalPadding;
    const FittedTitle fitted = fitTitle(title(), titleFont(), textWidth);
    const QFontMetricsF metrics(titleFont());
    const double lineHeight = metrics.lineSpacing() * fitted.scale;
    const double contentHeight = tileGlyph + tileSpacing + lineHeight * fitted.lines.size();
    double y = (height() - contentHeight) / 2;

    drawGlyph(painter, QRectF((width() - tileGlyph) / 2.0, y, tileGlyph, tileGlyph), position(),
              foreground());
    y += tileGlyph + tileSpacing;

    painter.setPen(foreground());
    painter.setFont(titleFont());
    for (const QString& line : fitted.lines) {
        painter.save();
        painter.translate(width() / 2.0, y);
        painter.scale(fitted.scale, fitted.scale);
        const double w = textWidth / fitted.scale;
        painter.drawText(QRectF(-w / 2, 0, w, metrics.lineSpacing()),
                         Qt::AlignHCenter | Qt::AlignTop, line);
        painter.restore();
        y += lineHeight;
    }
}

// --- WideTile -------------------------------------------------------------------

WideTile::WideTile(SnapPosition position, QWidget* parent) : TileButton(position, parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(title());
}

QFont WideTile::titleFont() {
    return lumet::fonts::system(13, QFont::DemiBold);
}

QSize WideTile::sizeHint() const {
    const int text =
        static_cast<int>(std::ceil(QFontMetricsF(titleFont()).horizontalAdvance(title())));
    return {wideGlyph + wideSpacing + text + 2 * wideMinimumHeight / 2, wideMinimumHeight};
}

QSize WideTile::minimumSizeHint() const {
    return {wideMinimumHeight, wideMinimumHeight};
}

void WideTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    const double radius = r.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(background());
    painter.drawRoundedRect(r, radius, radius);
    paintFocus(painter, r, radius);
    lumet::strokeInside(painter, r, radius, lumet::colors::hairline());

    // A title too long for the row (a longer language) first shrinks to 85 %,
    // as the small tiles' titles do, and only then loses its end.
    const double room = width() - radius * 2 - wideGlyph - wideSpacing;
    QFont font = titleFont();
    if (QFontMetricsF(font).horizontalAdvance(title()) > room) {
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * 0.85)));
    }
    const QFontMetricsF metrics(font);
    const QString text = metrics.horizontalAdvance(title()) <= room
                             ? title()
                             : metrics.elidedText(title(), Qt::ElideRight, room);
    const double rowWidth = wideGlyph + wideSpacing + metrics.horizontalAdvance(text);
    const double x = (width() - rowWidth) / 2;
    drawGlyph(painter, QRectF(x, (height() - wideGlyph) / 2.0, wideGlyph, wideGlyph), position(),
              foreground());
    painter.setPen(foreground());
    painter.setFont(font);
    painter.drawText(QRectF(x + wideGlyph + wideSpacing, 0, rowWidth, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
}

}  // namespace tarvo::menu
