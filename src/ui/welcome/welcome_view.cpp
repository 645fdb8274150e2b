#include "ui/welcome/welcome_view.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/feature.h"
#include "ui/i18n/language_picker.h"
#include "ui/i18n/messages.h"
#include "ui/style/appearance.h"
#include "ui/style/button_styles.h"
#include "ui/style/colors.h"
#include "ui/style/fonts.h"
#include "ui/style/lumet_background.h"
#include "ui/style/lumet_card.h"

namespace tarvo::ui {

namespace {

constexpr int columnWidth = 460;
constexpr int columnPadding = 32;

QColor named(const char* name) {
    return lumet::colors::named(QString::fromLatin1(name));
}

QLabel* makeLabel(const QString& content, const QFont& f, const char* colour, bool wrap) {
    auto* label = new QLabel(content);
    label->setFont(f);
    label->setWordWrap(wrap);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, named(colour));
    label->setPalette(palette);
    return label;
}

QLabel* symbolLabel(Symbol symbol, int size, int width) {
    auto* label = new QLabel;
    label->setPixmap(symbolPixmap(symbol, size, named("text-secondary"), 2));
    label->setFixedWidth(width);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

}  // namespace

// --- MiniWindow --------------------------------------------------------------

void MiniWindow::paint(QPainter& painter, const QRectF& frame) {
    painter.save();
    QPainterPath shape;
    shape.addRoundedRect(frame, 5, 5);
    painter.setClipPath(shape);
    painter.fillRect(frame, named("surface-raised"));
    const QRectF bar(frame.x(), frame.y(), frame.width(), 14);
    painter.fillRect(bar, named("surface-selected"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(named("track"));
    for (int i = 0; i < 3; ++i) {
        painter.drawEllipse(QRectF(frame.x() + 5 + i * 8, frame.y() + 4.5, 5, 5));
    }
    painter.setClipping(false);
    lumet::strokeInside(painter, frame, 5, named("hairline"));
    painter.restore();
}

// --- GestureDemo -------------------------------------------------------------

class GestureDemo::Stage : public QWidget {
  public:
    explicit Stage(const GestureDemo& demo) : demo_(demo) {
        setFixedSize(Demo::screen.size().toSize());
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(named("surface"));
        painter.drawRoundedRect(Demo::screen, 12, 12);
        lumet::strokeInside(painter, Demo::screen, 12, named("hairline"));

        const Demo::Frame frame = Demo::frame(demo_.moment());
        MiniWindow::paint(painter, frame.window);

        painter.setOpacity(frame.fingerOpacity);
        painter.setPen(Qt::NoPen);
        painter.setBrush(named("text-secondary"));
        // Two 12-point circles, 6 apart, centred on the marker point.
        const QPointF c = frame.fingers;
        painter.drawEllipse(QRectF(c.x() - 15, c.y() - 6, 12, 12));
        painter.drawEllipse(QRectF(c.x() + 3, c.y() - 6, 12, 12));
    }

  private:
    const GestureDemo& demo_;
};

GestureDemo::GestureDemo(std::function<bool()> reduceMotion, QWidget* parent)
    : QWidget(parent), reduceMotion_(std::move(reduceMotion)), stage_(new Stage(*this)) {
    caption_ = makeLabel(QString(), lumet::fonts::label(), "text-secondary", false);
    caption_->setAlignment(Qt::AlignHCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(stage_, 0, Qt::AlignHCenter);
    column->addWidget(caption_);
    // Thirty frames a second: the miniature moves a few points a frame, and
    // each frame costs one paint of the stage.
    timer_.setInterval(1000 / 30);
    connect(&timer_, &QTimer::timeout, this, [this] { advance(clock_.elapsed() / 1000.0); });
    advance(0);
}

void GestureDemo::freezeAt(double elapsed) {
    frozen_ = true;
    timer_.stop();
    advance(elapsed);
}

void GestureDemo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (frozen_) return;
    clock_.start();
    advance(0);
    timer_.start();
}

void GestureDemo::hideEvent(QHideEvent* event) {
    timer_.stop();
    QWidget::hideEvent(event);
}

void GestureDemo::advance(double elapsed) {
    const Demo::Moment moment = Demo::at(elapsed, reduceMotion_ && reduceMotion_());
    const bool newStep = moment.step != moment_.step || caption_->text().isEmpty();
    const bool moved = newStep || moment.progress != moment_.progress;
    moment_ = moment;
    // The caption changes with the step only: setting it each frame would
    // lay the window out again every frame.
    if (newStep) {
        const auto& step = Demo::steps()[static_cast<std::size_t>(moment_.step)];
        caption_->setText(QCoreApplication::translate("Tarvo", step.caption));
    }
    // A frame that shows what the last one showed (a pause) is not painted.
    if (moved) stage_->update();
}

// --- Tip ---------------------------------------------------------------------

Tip::Tip(Symbol symbol, const QString& content, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(symbolLabel(symbol, 18, 22));
    row->addWidget(makeLabel(content, lumet::fonts::legend(), "text-body", true), 1);
}

// --- WelcomeView -------------------------------------------------------------

WelcomeView::WelcomeView(Services services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* holder = new QWidget;
    auto* centred = new QHBoxLayout(holder);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addStretch();
    centred->addWidget(column());
    centred->addStretch();
    scroll_->setWidget(holder);
    lumet::showBackgroundThrough(scroll_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);

    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, button_, &QPushButton::click);
    }
    showAccess(services_.access.active.get());
    subscription_ = services_.access.active.observe([this](const bool& on) { showAccess(on); });
}

QWidget* WelcomeView::column() {
    column_ = new QWidget;
    column_->setFixedWidth(columnWidth);
    auto* stack = new QVBoxLayout(column_);
    stack->setContentsMargins(columnPadding, columnPadding, columnPadding, columnPadding);
    stack->setSpacing(24);

    // Header
    auto* header = new QVBoxLayout;
    header->setSpacing(8);
    auto* icon = new QLabel;
    icon->setPixmap(services_.appIcon.pixmap(72, 72));
    icon->setFixedSize(72, 72);
    header->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = makeLabel(QCoreApplication::translate("Tarvo", "Welcome to Tarvo"),
                            lumet::fonts::title(), "text-body", true);
    title->setAlignment(Qt::AlignHCenter);
    header->addWidget(title);
    auto* subtitle = makeLabel(
        QCoreApplication::translate("Tarvo", "Arrange windows with two fingers on the touchpad."),
        lumet::fonts::legend(), "text-secondary", true);
    subtitle->setAlignment(Qt::AlignHCenter);
    header->addWidget(subtitle);
    auto* languageRow = new QHBoxLayout;
    languageRow->setSpacing(8);
    languageRow->addStretch();
    languageRow->addWidget(symbolLabel(Symbol::globe, 17, 20));
    languageRow->addWidget(new LanguagePicker(services_.language));
    languageRow->addStretch();
    header->addSpacing(8);
    header->addLayout(languageRow);
    stack->addLayout(header);

    // Demo
    demo_ = new GestureDemo(services_.reduceMotion);
    stack->addWidget(demo_);

    // Access card
    auto* card = new lumet::LumetCard(16);
    auto* cardRow = new QHBoxLayout;
    card->contentLayout()->addLayout(cardRow);
    cardRow->setSpacing(12);
    accessIcon_ = new QLabel;
    accessIcon_->setFixedSize(24, 24);
    accessIcon_->setAlignment(Qt::AlignTop);
    cardRow->addWidget(accessIcon_, 0, Qt::AlignTop);
    auto* cardText = new QVBoxLayout;
    cardText->setSpacing(6);
    accessTitle_ = makeLabel(QString(), lumet::fonts::section(), "text-body", true);
    accessBody_ = makeLabel(QString(), lumet::fonts::legend(), "text-body", true);
    accessDetail_ = makeLabel(QString(), lumet::fonts::legend(), "text-secondary", true);
    accessDetail_->setTextFormat(Qt::PlainText);
    cardText->addWidget(accessTitle_);
    cardText->addWidget(accessBody_);
    cardText->addWidget(accessDetail_);
    cardRow->addLayout(cardText, 1);
    stack->addWidget(card);

    // Tips
    auto* tips = new QVBoxLayout;
    tips->setSpacing(10);
    tips->addWidget(new Tip(
        Symbol::swipe,
        QCoreApplication::translate(
            "Tarvo", "Put the pointer on a window's title bar and swipe with two fingers.")));
    tips->addWidget(new Tip(
        Symbol::cycle,
        QCoreApplication::translate("Tarvo", "Swipe again the same way to cycle through sizes.")));
    tips->addWidget(new Tip(
        Symbol::expand,
        QCoreApplication::translate("Tarvo", "Pinch out to maximize, pinch in to center.")));
    tips->addWidget(
        new Tip(Symbol::toEdge,
                QCoreApplication::translate(
                    "Tarvo", "Or drag a window to the left, right or bottom screen edge.")));
    tips->addWidget(new Tip(
        Symbol::settings,
        QCoreApplication::translate(
            "Tarvo", "Adjust everything in Settings, from the Tarvo icon in the system tray.")));
    stack->addLayout(tips);

    // Main button
    button_ = new QPushButton;
    lumet::PrimaryButtonStyle::apply(button_);
    connect(button_, &QPushButton::clicked, this, [this] {
        if (services_.access.active.get()) {
            services_.defaults.set(SettingKey::onboardingDone, true);
            if (services_.close) services_.close();
        } else {
            if (services_.access.request) services_.access.request();
            // The monitor may still not run; say what is missing now.
            showAccess(services_.access.active.get());
        }
    });
    stack->addWidget(button_);
    return column_;
}

void WelcomeView::showAccess(bool active) {
    accessIcon_->setPixmap(symbolPixmap(active ? Symbol::accessGranted : Symbol::accessMissing, 20,
                                        named("text-secondary"), 2));
    if (active) {
        accessTitle_->setText(QCoreApplication::translate("Tarvo", "Access granted"));
        accessBody_->setText(QCoreApplication::translate(
            "Tarvo", "Tarvo needs it only to move and resize windows."));
        accessDetail_->hide();
        button_->setText(QCoreApplication::translate("Tarvo", "Get Started"));
        return;
    }
    accessTitle_->setText(QCoreApplication::translate("Tarvo", "Tarvo can't control windows yet"));
    accessBody_->setText(QCoreApplication::translate(
        "Tarvo",
        "Tarvo works in an X11 session with XInput 2.2 or later and a window manager that "
        "supports EWMH. Provide what is missing, then check again."));
    // The desktop's own words for what stops it, from the capability check,
    // in the interface language.
    const Capability capability =
        services_.access.capability ? services_.access.capability() : Capability{};
    if (capability.missing) {
        accessDetail_->setText(QCoreApplication::translate("Tarvo", "What is missing: %1")
                                   .arg(localized(*capability.missing)));
        accessDetail_->show();
    } else {
        accessDetail_->hide();
    }
    button_->setText(QCoreApplication::translate("Tarvo", "Check Again"));
}

void WelcomeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    lumet::LumetBackground::paint(painter, QRectF(rect()));
}

bool WelcomeView::scrolls() const {
    return scroll_->verticalScrollBar()->maximum() > 0;
}

QSize WelcomeView::sizeHint() const {
    // The whole column, unscrolled: what the window measures when it is made.
    const int height = column_->hasHeightForWidth() ? column_->heightForWidth(columnWidth)
                                                    : column_->sizeHint().height();
    return {columnWidth, height};
}

}  // namespace tarvo::ui
