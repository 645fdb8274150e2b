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

namespace tarvo::ui {

namespace {

constexpr int columnWidth = 460;
constexpr int columnPadding = 32;

QColor named(const char* name) {
    const QString key = QString::fromLatin1(name);
    if (key == "surface") return QColor(0x1f, 0x23, 0x2b);
    if (key == "surface-raised") return QColor(0x2a, 0x2f, 0x39);
    if (key == "surface-selected") return QColor(0x3a, 0x41, 0x4f);
    if (key == "hairline") return QColor(255, 255, 255, 28);
    if (key == "track") return QColor(0x5a, 0x61, 0x70);
    if (key == "text-body") return QColor(0xe8, 0xea, 0xef);
    if (key == "text-secondary") return QColor(0x9a, 0xa1, 0xae);
    return Qt::magenta;
}

QFont textFont(int pixelSize, QFont::Weight weight) {
    QFont f;
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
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
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(named("hairline"), 1));
    painter.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 4.5, 4.5);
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
        painter.setPen(QPen(named("hairline"), 1));
        painter.setBrush(named("surface"));
        painter.drawRoundedRect(Demo::screen.adjusted(0.5, 0.5, -0.5, -0.5), 11.5, 11.5);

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
    caption_ = makeLabel(QString(), textFont(13, QFont::DemiBold), "text-secondary", false);
    caption_->setAlignment(Qt::AlignHCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(stage_, 0, Qt::AlignHCenter);
    column->addWidget(caption_);
    timer_.setInterval(1000 / 60);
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
    moment_ = Demo::at(elapsed, reduceMotion_ && reduceMotion_());
    const auto& step = Demo::steps()[static_cast<std::size_t>(moment_.step)];
    caption_->setText(QCoreApplication::translate("Tarvo", step.caption));
    stage_->update();
}

// --- Tip ---------------------------------------------------------------------

Tip::Tip(Symbol symbol, const QString& content, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(symbolLabel(symbol, 18, 22));
    row->addWidget(makeLabel(content, textFont(14, QFont::Normal), "text-body", true), 1);
}

// --- WelcomeView -------------------------------------------------------------

WelcomeView::WelcomeView(Services services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto* centred = new QHBoxLayout(holder);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addStretch();
    centred->addWidget(column());
    centred->addStretch();
    scroll_->setWidget(holder);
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
                            textFont(22, QFont::ExtraBold), "text-body", true);
    title->setAlignment(Qt::AlignHCenter);
    header->addWidget(title);
    auto* subtitle = makeLabel(
        QCoreApplication::translate("Tarvo", "Arrange windows with two fingers on the touchpad."),
        textFont(14, QFont::Normal), "text-secondary", true);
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
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(16, 16, 16, 16);
    cardRow->setSpacing(12);
    accessIcon_ = new QLabel;
    accessIcon_->setFixedSize(24, 24);
    accessIcon_->setAlignment(Qt::AlignTop);
    cardRow->addWidget(accessIcon_, 0, Qt::AlignTop);
    auto* cardText = new QVBoxLayout;
    cardText->setSpacing(6);
    accessTitle_ = makeLabel(QString(), textFont(15, QFont::Bold), "text-body", true);
    accessBody_ = makeLabel(QString(), textFont(14, QFont::Normal), "text-body", true);
    accessDetail_ = makeLabel(QString(), textFont(14, QFont::Normal), "text-secondary", true);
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
    button_->setObjectName(QStringLiteral("primaryButton"));
    button_->setMinimumHeight(44);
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
    // The desktop's own words for what stops it; they come from the
    // capability check and are shown as they are.
    const Capability capability =
        services_.access.capability ? services_.access.capability() : Capability{};
    if (capability.missing) {
        accessDetail_->setText(QCoreApplication::translate("Tarvo", "What is missing: %1")
                                   .arg(QString::fromStdString(*capability.missing)));
        accessDetail_->show();
    } else {
        accessDetail_->hide();
    }
    button_->setText(QCoreApplication::translate("Tarvo", "Check Again"));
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
