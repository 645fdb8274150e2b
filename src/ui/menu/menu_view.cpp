#include "ui/menu/menu_view.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "ui/menu/access_card.h"
#include "ui/menu/app_icon.h"
#include "ui/menu/tiles.h"
#include "ui/style/button_styles.h"
#include "ui/style/colors.h"
#include "ui/style/fonts.h"
#include "ui/style/lumet_background.h"

namespace tarvo::menu {
namespace {

QLabel* text(const QString& content, const QFont& font, const QColor& color) {
    auto* label = new QLabel(content);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QWidget* plain() {
    auto* widget = new QWidget;
    widget->setAttribute(Qt::WA_TranslucentBackground);
    return widget;
}

// The one-point line along the top of the footer.
class Separator final : public QWidget {
  public:
    Separator() { setFixedHeight(1); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), lumet::colors::hairlineSoft());
    }
};

}  // namespace

MenuView::MenuView(MenuActions actions, Observable<bool>& isActive,
                   const std::function<Capability()>& capability, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
    setFixedWidth(panelWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(16);
    column->addWidget(header());
    if (!isActive.get()) {
        card_ = new AccessCard(capability ? capability() : Capability{});
        column->addWidget(card_);
    }
    positionGroup_ = {
        section(QT_TRANSLATE_NOOP("Tarvo", "Halves"),
                {SnapPosition::left, SnapPosition::right, SnapPosition::top, SnapPosition::bottom}),
        section(QT_TRANSLATE_NOOP("Tarvo", "Corners"),
                {SnapPosition::topLeft, SnapPosition::topRight, SnapPosition::bottomLeft,
                 SnapPosition::bottomRight}),
        wideRow(),
    };
    for (QWidget* part : positionGroup_) column->addWidget(part);
    column->addWidget(footer());

    auto* settingsKey = new QShortcut(QKeySequence(QStringLiteral("Ctrl+,")), this);
    connect(settingsKey, &QShortcut::activated, settings_, &QPushButton::click);
    auto* quitKey = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Q")), this);
    connect(quitKey, &QShortcut::activated, quit_, &QPushButton::click);

    follow(isActive.get());
    subscription_ = isActive.observe([this](bool active) { follow(active); });
}

void MenuView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The keyboard starts on the first tile, so the arrows and Return work
    // as soon as the panel opens (set here, inside the panel that takes it).
    if (tiles_.front()->isEnabled()) tiles_.front()->setFocus(Qt::OtherFocusReason);
}

QSize MenuView::fittingSize() const {
    return {panelWidth, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(panelWidth)
                                                      : layout()->totalSizeHint().height()};
}

TileButton* MenuView::tile(SnapPosition position) const {
    for (TileButton* t : tiles_) {
        if (t->position() == position) return t;
    }
    return nullptr;
}

QWidget* MenuView::header() {
    auto* row = plain();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* icon = new QLabel;
    icon->setPixmap(appIcon(28, devicePixelRatioF()));
    icon->setFixedSize(28, 28);
    icon->setAccessibleName(QString());
    layout->addWidget(icon);
    layout->addWidget(text(QCoreApplication::translate("Tarvo", "Tarvo"),
                           lumet::fonts::system(17, QFont::ExtraBold), lumet::colors::textBody()));
    layout->addStretch();
    return row;
}

QWidget* MenuView::section(const char* title, const std::vector<SnapPosition>& positions) {
    auto* part = plain();
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(text(QCoreApplication::translate("Tarvo", title), lumet::fonts::label(),
                           lumet::colors::textSecondary()));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    for (const SnapPosition position : positions) {
        auto* tile = new Tile(position);
        connect(tile, &QAbstractButton::clicked, this, [this, position] {
            actions_.close();
            actions_.snap(position);
        });
        row->addWidget(tile, 1);
        tiles_.push_back(tile);
    }
    column->addLayout(row);
    return part;
}

QWidget* MenuView::wideRow() {
    auto* part = plain();
    auto* row = new QHBoxLayout(part);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (const SnapPosition position : {SnapPosition::maximize, SnapPosition::center}) {
        auto* tile = new WideTile(position);
        connect(tile, &QAbstractButton::clicked, this, [this, position] {
            actions_.close();
            actions_.snap(position);
        });
        row->addWidget(tile, 1);
        tiles_.push_back(tile);
    }
    return part;
}

QWidget* MenuView::footer() {
    auto* part = plain();
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    // The line lies along the top of the footer's 12 points of padding.
    column->setSpacing(12 - 1);
    column->addWidget(new Separator);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    settings_ = new QPushButton(QCoreApplication::translate("Tarvo", "Settings…"));
    lumet::SecondaryButtonStyle::apply(settings_);
    quit_ = new QPushButton(QCoreApplication::translate("Tarvo", "Quit Tarvo"));
    lumet::SecondaryButtonStyle::apply(quit_);
    connect(settings_, &QPushButton::clicked, this, [this] {
        actions_.close();
        actions_.showSettings();
    });
    // Quitting ends the program; the panel goes with it.
    connect(quit_, &QPushButton::clicked, this, [this] { actions_.quit(); });
    row->addWidget(settings_);
    row->addStretch();
    row->addWidget(quit_);
    column->addLayout(row);
    return part;
}

void MenuView::follow(bool active) {
    if (card_ != nullptr) card_->setVisible(!active);
    for (QWidget* part : positionGroup_) part->setEnabled(active);
}

void MenuView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF r(rect());
    lumet::LumetBackground::paint(painter, r, cornerRadius);
    lumet::strokeInside(painter, r, cornerRadius, lumet::colors::hairline());
}

}  // namespace tarvo::menu
