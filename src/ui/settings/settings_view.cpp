#include "ui/settings/settings_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/i18n/language_picker.h"
#include "ui/settings/excluded_apps.h"
#include "ui/style/appearance.h"
#include "ui/style/button_styles.h"
#include "ui/style/colors.h"
#include "ui/style/focus_ring.h"
#include "ui/style/fonts.h"
#include "ui/style/lumet_background.h"
#include "ui/style/lumet_card.h"
#include "ui/updates/updates_section.h"

namespace tarvo::ui {

namespace {

constexpr double swipeRange[] = {20, 120};
constexpr double throwRange[] = {300, 1200};
constexpr double titleBarRange[] = {28, 100};
constexpr double defaultSwipe = 40;
constexpr double defaultThrow = 600;
constexpr double defaultTitleBar = 52;

QLabel* coloured(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QLabel* secondary(const QString& text) {
    return coloured(new QLabel(text), lumet::colors::textSecondary());
}

QLabel* header(const QString& text) {
    auto* label = coloured(new QLabel(text), lumet::colors::textBody());
    label->setFont(lumet::fonts::section());
    label->setContentsMargins(4, 0, 4, 0);
    return label;
}

QLabel* footer(const QString& text) {
    auto* label = secondary(text);
    label->setFont(lumet::fonts::system(13));
    label->setWordWrap(true);
    label->setContentsMargins(4, 0, 4, 0);
    return label;
}

QPushButton* secondaryButton(const QString& text) {
    auto* button = new QPushButton(text);
    lumet::SecondaryButtonStyle::apply(button);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// --- LabeledSlider -----------------------------------------------------------

LabeledSlider::LabeledSlider(const QString& title, const QString& low, const QString& high,
                             double minimum, double maximum, std::function<void(double)> write,
                             QWidget* parent)
    : QWidget(parent), slider_(new QSlider(Qt::Horizontal)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new QLabel(title));

    slider_->setRange(qRound(minimum * resolution), qRound(maximum * resolution));
    slider_->setSingleStep(qRound(resolution));
    slider_->setPageStep(qRound((maximum - minimum) * resolution / 10));
    slider_->setMaximumWidth(320);
    slider_->setAccessibleName(title);
    lumet::takeWheelOnlyWhenFocused(slider_);
    auto* lowLabel = secondary(low);
    auto* highLabel = secondary(high);
    lowLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    highLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ends_ = {lowLabel, highLabel};

    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(lowLabel);
    row->addWidget(slider_, 1);
    row->addWidget(highLabel);
    row->addStretch();
    column->addLayout(row);

    // Only a user's move writes: valueChanged also fires for showValue.
    connect(slider_, &QSlider::actionTriggered, this,
            [this, write](int) { write(slider_->sliderPosition() / resolution); });
    connect(slider_, &QSlider::sliderMoved, this,
            [write](int position) { write(position / resolution); });
}

double LabeledSlider::value() const {
    return slider_->value() / resolution;
}

void LabeledSlider::showValue(double value) {
    const QSignalBlocker blocker(slider_);
    slider_->setValue(qRound(value * resolution));
}

void LabeledSlider::drag(double value) {
    slider_->setSliderDown(true);
    slider_->setSliderPosition(qRound(value * resolution));
    slider_->setSliderDown(false);
}

// --- FeatureToggle -----------------------------------------------------------

FeatureToggle::FeatureToggle(Feature feature, const QString& title, QWidget* parent)
    // A title's "&" is text, not a keyboard accelerator.
    : QCheckBox(QString(title).replace(u'&', QStringLiteral("&&")), parent), feature_(feature) {}

// --- ExcludedAppRow ----------------------------------------------------------

ExcludedAppRow::ExcludedAppRow(const QString& identifier, const std::optional<AppEntry>& entry,
                               bool selected, std::function<void()> select, QWidget* parent)
    : QWidget(parent),
      identifier_(identifier),
      selected_(selected),
      select_(std::move(select)),
      name_(new QLabel(entry ? entry->name : identifier)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    auto* icon = new QLabel;
    icon->setFixedSize(20, 20);
    if (entry && !entry->icon.isNull()) icon->setPixmap(entry->icon.pixmap(20, 20));
    row->addWidget(icon);
    // The name is the application's own, shown as it is.
    name_->setTextFormat(Qt::PlainText);
    row->addWidget(name_);
    row->addStretch();
    setAccessibleName(name_->text());
}

void ExcludedAppRow::setSelected(bool selected) {
    selected_ = selected;
    update();
}

QString ExcludedAppRow::name() const {
    return name_->text();
}

void ExcludedAppRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && select_) select_();
    event->accept();
}

void ExcludedAppRow::paintEvent(QPaintEvent*) {
    if (!selected_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(lumet::colors::surfaceSelected());
    painter.drawRoundedRect(rect(), 8, 8);
}

// --- SettingsView ------------------------------------------------------------

SettingsView::SettingsView(Services services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), lookup_(services_.applicationFolders) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(buildContent());
    // The background behind the form shows through the scroll area.
    lumet::showBackgroundThrough(scroll);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    setMinimumSize(420, 320);
    refresh();
}

QWidget* SettingsView::buildContent() {
    auto* content = new QWidget;
    auto* form = new QVBoxLayout(content);
    form->setContentsMargins(20, 20, 20, 20);
    form->setSpacing(8);
    QVBoxLayout* inner = nullptr;
    Defaults& defaults = services_.defaults;

    // Features
    form->addWidget(header(QCoreApplication::translate("Tarvo", "Features")));
    form->addWidget(lumet::sectionCard(inner));
    for (Feature feature : Feature::allCases) {
        // An X11 desktop has no haptic device: a switch without effect is
        // left out (the "haptics" setting stays in the file as it is).
        if (feature.rawValue() == Feature(Feature::haptics).rawValue()) continue;
        auto* toggle =
            new FeatureToggle(feature, services_.language.string(feature.englishTitle()));
        connect(toggle, &QCheckBox::clicked, this, [this, &defaults, feature](bool on) {
            defaults.set(feature.rawValue(), on);
            refresh();
        });
        inner->addWidget(toggle);
        toggles_.push_back(toggle);
    }

    // Gestures
    form->addSpacing(12);
    form->addWidget(header(QCoreApplication::translate("Tarvo", "Gestures")));
    form->addWidget(lumet::sectionCard(inner));
    auto writer = [&defaults](std::string_view key) {
        return [&defaults, key](double value) { defaults.set(key, value); };
    };
    swipe_ = new LabeledSlider(QCoreApplication::translate("Tarvo", "Swipe distance"),
                               QCoreApplication::translate("Tarvo", "Short"),
                               QCoreApplication::translate("Tarvo", "Long"), swipeRange[0],
                               swipeRange[1], writer(SettingKey::swipeDistance));
    throw_ = new LabeledSlider(QCoreApplication::translate("Tarvo", "Throw distance"),
                               QCoreApplication::translate("Tarvo", "Short"),
                               QCoreApplication::translate("Tarvo", "Long"), throwRange[0],
                               throwRange[1], writer(SettingKey::throwDistance));
    titleBar_ =
        new LabeledSlider(QCoreApplication::translate("Tarvo", "Gesture zone at the top"),
                          QCoreApplication::translate("Tarvo", "Title bar"),
                          QCoreApplication::translate("Tarvo", "With toolbar"), titleBarRange[0],
                          titleBarRange[1], writer(SettingKey::titleBarHeight));
    inner->addWidget(swipe_);
    inner->addWidget(throw_);
    inner->addWidget(titleBar_);
    // One track length for the three: the end labels of each side are as
    // wide as the widest of them ("Con barra de herramientas" would
    // otherwise shorten one track by a third).
    for (const int side : {0, 1}) {
        int widest = 0;
        for (LabeledSlider* slider : {swipe_, throw_, titleBar_})
            widest = std::max(widest, slider->ends()[side]->sizeHint().width());
        for (LabeledSlider* slider : {swipe_, throw_, titleBar_})
            slider->ends()[side]->setFixedWidth(widest);
    }
    topAndCorners_ = new QCheckBox(QCoreApplication::translate(
        "Tarvo", "Drag to the Top to Maximize, to a Corner for a Quarter"));
    connect(topAndCorners_, &QCheckBox::clicked, this,
            [&defaults](bool on) { defaults.set(SettingKey::dragToTopAndCorners, on); });
    inner->addWidget(topAndCorners_);
    restore_ = secondaryButton(QCoreApplication::translate("Tarvo", "Restore Defaults"));
    connect(restore_, &QPushButton::clicked, this, [this, &defaults] {
        defaults.set(SettingKey::swipeDistance, defaultSwipe);
        defaults.set(SettingKey::throwDistance, defaultThrow);
        defaults.set(SettingKey::titleBarHeight, defaultTitleBar);
        refresh();
    });
    inner->addWidget(restore_, 0, Qt::AlignLeft);
    form->addWidget(footer(QCoreApplication::translate(
        "Tarvo",
        "How far you swipe before a window moves, how far to swipe to throw it to another "
        "display, and how much of a window's top counts as its title bar.")));

    // Shortcuts
    form->addSpacing(12);
    shortcuts_ = new ShortcutsSection(services_.defaults, services_.shortcuts);
    form->addWidget(shortcuts_);

    // Excluded Apps
    form->addSpacing(12);
    form->addWidget(header(QCoreApplication::translate("Tarvo", "Excluded Apps")));
    form->addWidget(lumet::sectionCard(inner));
    empty_ = secondary(QCoreApplication::translate("Tarvo", "No excluded apps"));
    inner->addWidget(empty_);
    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setSpacing(2);
    inner->addLayout(rowsLayout_);
    auto* buttons = new QHBoxLayout;
    add_ = secondaryButton(QCoreApplication::translate("Tarvo", "Add App…"));
    remove_ = secondaryButton(QCoreApplication::translate("Tarvo", "Remove"));
    connect(add_, &QPushButton::clicked, this, [this] { addApps(); });
    connect(remove_, &QPushButton::clicked, this, [this] { removeSelected(); });
    buttons->addWidget(add_);
    buttons->addWidget(remove_);
    buttons->addStretch();
    inner->addLayout(buttons);
    form->addWidget(footer(QCoreApplication::translate(
        "Tarvo",
        "Gestures and dragging to screen edges are off in these apps, e.g. "
        "browsers where you scroll through tabs. The menu still works.")));

    // General
    form->addSpacing(12);
    form->addWidget(header(QCoreApplication::translate("Tarvo", "General")));
    form->addWidget(lumet::sectionCard(inner));
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(new QLabel(QCoreApplication::translate("Tarvo", "Language")));
    languageRow->addStretch();
    languageRow->addWidget(new LanguagePicker(services_.language));
    inner->addLayout(languageRow);
    login_ = new QCheckBox(QCoreApplication::translate("Tarvo", "Launch at Login"));
    login_->setChecked(services_.loginItem.status() == LoginItem::Status::enabled);
    connect(login_, &QCheckBox::clicked, this, [this](bool on) { loginChanged(on); });
    inner->addWidget(login_);
    welcome_ = secondaryButton(QCoreApplication::translate("Tarvo", "Show Welcome Again…"));
    connect(welcome_, &QPushButton::clicked, this, [this] {
        if (services_.showWelcome) services_.showWelcome();
    });
    inner->addWidget(welcome_, 0, Qt::AlignLeft);

    // Updates
    form->addSpacing(12);
    form->addWidget(new UpdatesSection(services_.updates));
    form->addStretch();
    return content;
}

void SettingsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    lumet::LumetBackground::paint(painter, QRectF(rect()));
}

FeatureToggle* SettingsView::toggle(Feature feature) const {
    for (FeatureToggle* toggle : toggles_) {
        if (toggle->feature() == feature) return toggle;
    }
    return nullptr;
}

void SettingsView::refresh() {
    const Defaults& defaults = services_.defaults;
    for (FeatureToggle* toggle : toggles_) {
        const QSignalBlocker blocker(toggle);
        toggle->setChecked(defaults.boolForKey(toggle->feature().rawValue()));
    }
    swipe_->showValue(defaults.doubleForKey(SettingKey::swipeDistance));
    throw_->showValue(defaults.doubleForKey(SettingKey::throwDistance));
    titleBar_->showValue(defaults.doubleForKey(SettingKey::titleBarHeight));
    throw_->setEnabled(defaults.boolForKey(Feature(Feature::throwToDisplay).rawValue()));
    {
        const QSignalBlocker blocker(topAndCorners_);
        topAndCorners_->setChecked(defaults.boolForKey(SettingKey::dragToTopAndCorners));
    }
    shortcuts_->refresh();
    rebuildRows();
}

bool SettingsView::event(QEvent* event) {
    // Another part of the program (or a hand edit) may have changed a
    // setting while the window was hidden or in the background.
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) refresh();
    return QWidget::event(event);
}

void SettingsView::rebuildRows() {
    for (ExcludedAppRow* row : rows_) delete row;
    rows_.clear();
    const auto identifiers = ExcludedApps::read(services_.defaults);
    for (const auto& raw : identifiers) {
        const QString identifier = QString::fromStdString(raw);
        auto* row =
            new ExcludedAppRow(identifier, lookup_.find(identifier), selected_ == identifier,
                               [this, identifier] { select(identifier); });
        rowsLayout_->addWidget(row);
        rows_.push_back(row);
    }
    empty_->setVisible(identifiers.empty());
    remove_->setEnabled(selected_.has_value());
}

void SettingsView::select(const QString& identifier) {
    selected_ = identifier;
    for (ExcludedAppRow* row : rows_) row->setSelected(row->identifier() == identifier);
    remove_->setEnabled(true);
}

void SettingsView::addApps() {
    if (!services_.chooseApps) return;
    const auto files = services_.chooseApps(lookup_.startFolder());
    if (!files) return;
    std::vector<std::string> identifiers;
    for (const QString& file : *files) {
        if (auto identifier = lookup_.identifier(file))
            identifiers.push_back(identifier->toStdString());
    }
    ExcludedApps::add(services_.defaults, identifiers);
    rebuildRows();
}

void SettingsView::removeSelected() {
    if (!selected_) return;
    ExcludedApps::remove(services_.defaults, selected_->toStdString());
    selected_.reset();
    rebuildRows();
}

void SettingsView::loginChanged(bool on) {
    LoginItem& item = services_.loginItem;
    const auto failure = on ? item.registerItem() : item.unregisterItem();
    // The toggle shows the real state again; the window says nothing more.
    if (failure) {
        const QSignalBlocker blocker(login_);
        login_->setChecked(item.status() == LoginItem::Status::enabled);
    }
}

std::optional<QStringList> SettingsView::chooseWithFileDialog(QWidget* parent,
                                                              const QString& startFolder) {
    QFileDialog dialog(
        parent, QCoreApplication::translate("Tarvo", "Add App…"), startFolder,
        QCoreApplication::translate("Tarvo", "Applications") + QStringLiteral(" (*.desktop)"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::Accept, QCoreApplication::translate("Tarvo", "Exclude"));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedFiles();
}

}  // namespace tarvo::ui
