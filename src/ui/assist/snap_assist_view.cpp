#include "ui/assist/snap_assist_view.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "ui/assist/picker_grid.h"
#include "ui/style/colors.h"
#include "ui/style/fonts.h"
#include "ui/style/lumet_background.h"

namespace tarvo::ui {

namespace colors = lumet::colors;
namespace fonts = lumet::fonts;

// ---- PickerGridView ----

void PickerGridView::addTile(PickerTile* tile) {
    tile->setParent(this);
    tiles_.push_back(tile);
    updateGeometry();
}

int PickerGridView::heightForWidth(int width) const {
    return static_cast<int>(std::ceil(layoutPickerGrid(width, tiles_.size()).contentHeight));
}

QSize PickerGridView::sizeHint() const {
    const int width = PickerGrid::tileWidth + 2 * PickerGrid::padding;
    return {width, heightForWidth(width)};
}

void PickerGridView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void PickerGridView::place() {
    const PickerGrid grid = layoutPickerGrid(width(), tiles_.size());
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const Rect& r = grid.tiles[i];
        tiles_[i]->move(static_cast<int>(std::lround(r.minX())),
                        static_cast<int>(std::lround(r.minY())));
    }
}

// ---- SnapAssistView ----

namespace {

QLabel* text(const QString& content, const QFont& font, const QColor& color) {
    auto* label = new QLabel(content);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

}  // namespace

SnapAssistView::SnapAssistView(std::vector<SnapAssistItem> items,
                               std::function<void(SnapAssistItem)> choose, QWidget* parent)
    : QWidget(parent),
      heading_(text(QCoreApplication::translate("Tarvo", "Choose a window for this side"),
                    fonts::title(), colors::textBody())),
      scroll_(new QScrollArea),
      grid_(new PickerGridView),
      hint_(text(QCoreApplication::translate("Tarvo", "Press Esc to close"), fonts::legend(),
                 colors::textSecondary())) {
    for (const SnapAssistItem& item : items) {
        auto* tile = new PickerTile(item);
        QObject::connect(tile, &QAbstractButton::clicked, tile, [choose, item] {
            if (choose) choose(item);
        });
        grid_->addTile(tile);
    }

    // The grid scrolls inside a transparent area; heading and hint stay put.
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setWidgetResizable(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    grid_->setSizePolicy(policy);
    scroll_->setWidget(grid_);
    // The card shows through (setting the widget turned its filling on).
    scroll_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    grid_->setAutoFillBackground(false);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);
    column->addWidget(heading_);
    column->addWidget(scroll_, 1);
    column->addWidget(hint_);
}

void SnapAssistView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The keyboard starts on the first tile, lit up, so the arrows and
    // Return work at once (set here, inside the panel that takes it).
    if (!grid_->tiles().empty()) grid_->tiles().front()->setFocus(Qt::OtherFocusReason);
}

void SnapAssistView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    lumet::LumetBackground::paint(p, QRectF(rect()), cornerRadius);
    lumet::strokeInside(p, QRectF(rect()), cornerRadius, colors::hairline());
}

}  // namespace tarvo::ui
