#include "ui/settings/shortcuts_section.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "ui/style/button_styles.h"
#include "ui/style/colors.h"
#include "ui/style/fonts.h"
#include "ui/style/lumet_card.h"

namespace tarvo::ui {
namespace {

std::optional<std::string> keyName(int key, bool keypad) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return std::string(1, char('a' + (key - Qt::Key_A)));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        const char digit = char('0' + (key - Qt::Key_0));
        return keypad ? std::string("KP_") + digit : std::string(1, digit);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return "F" + std::to_string(key - Qt::Key_F1 + 1);
    switch (key) {
        case Qt::Key_Left:
            return "Left";
        case Qt::Key_Right:
            return "Right";
        case Qt::Key_Up:
            return "Up";
        case Qt::Key_Down:
            return "Down";
        case Qt::Key_Home:
            return "Home";
        case Qt::Key_End:
            return "End";
        case Qt::Key_PageUp:
            return "Page_Up";
        case Qt::Key_PageDown:
            return "Page_Down";
        case Qt::Key_Insert:
            return "Insert";
        case Qt::Key_Delete:
            return "Delete";
        case Qt::Key_Return:
            return "Return";
        case Qt::Key_Enter:
            return keypad ? "KP_Enter" : "Return";
        case Qt::Key_Space:
            return "space";
        case Qt::Key_Tab:
            return "Tab";
        case Qt::Key_Backspace:
            return "BackSpace";
        case Qt::Key_Escape:
            return "Escape";
        case Qt::Key_Comma:
            return "comma";
        case Qt::Key_Period:
            return "period";
        case Qt::Key_Minus:
            return "minus";
        case Qt::Key_Equal:
            return "equal";
        case Qt::Key_Slash:
            return "slash";
        case Qt::Key_Semicolon:
            return "semicolon";
        case Qt::Key_BracketLeft:
            return "bracketleft";
        case Qt::Key_BracketRight:
            return "bracketright";
        default:
            return std::nullopt;
    }
}

QString title(ShortcutAction action) {
    if (const auto position = action.position()) {
        return QCoreApplication::translate("Tarvo", std::string(position->englishTitle()).c_str());
    }
    switch (action) {
        case ShortcutAction::swap:
            return QCoreApplication::translate("Tarvo", "Swap Windows");
        case ShortcutAction::throwLeft:
            return QCoreApplication::translate("Tarvo", "Throw to the Display on the Left");
        default:
            return QCoreApplication::translate("Tarvo", "Throw to the Display on the Right");
    }
}

QString stateText(std::optional<ShortcutState> state) {
    if (!state) return {};
    switch (*state) {
        case ShortcutState::active:
            return {};
        case ShortcutState::taken:
            return QCoreApplication::translate("Tarvo", "Taken by another program");
        case ShortcutState::noSuchKey:
            return QCoreApplication::translate("Tarvo", "This keyboard has no such key");
        case ShortcutState::duplicate:
            return QCoreApplication::translate("Tarvo", "Also set for another action");
    }
    return {};
}

QPushButton* smallButton(const QString& text) {
    auto* button = new QPushButton(text);
    lumet::SecondaryButtonStyle::apply(button);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

std::optional<KeyCombo> comboFromKey(int key, Qt::KeyboardModifiers modifiers) {
    const auto name = keyName(key, modifiers.testFlag(Qt::KeypadModifier));
    if (!name) return std::nullopt;
    std::string text;
    if (modifiers.testFlag(Qt::ControlModifier)) text += "Ctrl+";
    if (modifiers.testFlag(Qt::AltModifier)) text += "Alt+";
    if (modifiers.testFlag(Qt::ShiftModifier)) text += "Shift+";
    if (modifiers.testFlag(Qt::MetaModifier)) text += "Super+";
    return KeyCombo::parse(text + *name);
}

// --- ShortcutRecorder --------------------------------------------------------

ShortcutRecorder::ShortcutRecorder(std::function<void()> started,
                                   std::function<void(const KeyCombo&)> recorded,
                                   std::function<void()> cancelled, QWidget* parent)
    : QPushButton(parent),
      started_(std::move(started)),
      recorded_(std::move(recorded)),
      cancelled_(std::move(cancelled)) {
    lumet::SecondaryButtonStyle::apply(this);
    setAutoDefault(false);
    // The shortcut takes the row's width, so every row lines up.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPushButton::clicked, this, [this] {
        if (!recording_) startRecording();
    });
}

void ShortcutRecorder::startRecording() {
    recording_ = true;
    setText(QCoreApplication::translate("Tarvo", "Press a shortcut…"));
    setFocus(Qt::OtherFocusReason);
    grabKeyboard();
    if (started_) started_();
}

void ShortcutRecorder::stop() {
    recording_ = false;
    releaseKeyboard();
    showCombo(shown_);
}

void ShortcutRecorder::showCombo(const std::optional<KeyCombo>& combo) {
    shown_ = combo;
    if (recording_) return;
    setText(combo ? QString::fromStdString(combo->text())
                  : QCoreApplication::translate("Tarvo", "None"));
}

void ShortcutRecorder::keyPressEvent(QKeyEvent* event) {
    if (!recording_) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        stop();
        if (cancelled_) cancelled_();
        return;
    }
    const auto combo = comboFromKey(event->key(), event->modifiers());
    if (!combo) return;  // a modifier on its own, or a key no shortcut may be
    stop();
    if (recorded_) recorded_(*combo);
}

void ShortcutRecorder::focusOutEvent(QFocusEvent* event) {
    if (recording_) {
        stop();
        if (cancelled_) cancelled_();
    }
    QPushButton::focusOutEvent(event);
}

// --- ShortcutsSection ---------------------------------------------------------

ShortcutsSection::ShortcutsSection(Defaults& defaults, ShortcutControl* control, QWidget* parent)
    : QWidget(parent),
      defaults_(defaults),
      control_(control),
      enabled_(new QCheckBox(QCoreApplication::translate("Tarvo", "Keyboard Shortcuts"))) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* header = new QLabel(QCoreApplication::translate("Tarvo", "Shortcuts"));
    header->setFont(lumet::fonts::section());
    header->setContentsMargins(4, 0, 4, 0);
    column->addWidget(header);

    QVBoxLayout* inner = nullptr;
    column->addWidget(lumet::sectionCard(inner));

    connect(enabled_, &QCheckBox::clicked, this, [this](bool on) {
        defaults_.set(SettingKey::shortcutsEnabled, on);
        changed();
    });
    inner->addWidget(enabled_);

    // Each action on two lines: its title (and what became of its shortcut),
    // then the shortcut with Clear and Reset, so the shortcut has the width.
    auto* list = new QVBoxLayout;
    list->setSpacing(4);
    for (ShortcutAction action : ShortcutAction::allCases) {
        Row row;
        auto* name = new QLabel(title(action));
        row.recorder = new ShortcutRecorder(
            [this] {
                // A registered shortcut would move a window instead of
                // reaching the recorder.
                if (control_) control_->suspend();
            },
            [this, action](const KeyCombo& combo) {
                Shortcuts::store(defaults_, action, combo);
                changed();
            },
            [this] { changed(); });
        row.clear = smallButton(QCoreApplication::translate("Tarvo", "Clear"));
        connect(row.clear, &QPushButton::clicked, this, [this, action] {
            Shortcuts::store(defaults_, action, std::nullopt);
            changed();
        });
        row.reset = smallButton(QCoreApplication::translate("Tarvo", "Reset"));
        connect(row.reset, &QPushButton::clicked, this, [this, action] {
            Shortcuts::reset(defaults_, action);
            changed();
        });
        row.state = new QLabel;
        QPalette palette = row.state->palette();
        palette.setColor(QPalette::WindowText, lumet::colors::textSecondary());
        row.state->setPalette(palette);
        row.state->setFont(lumet::fonts::system(12));
        auto* titleLine = new QHBoxLayout;
        titleLine->addWidget(name);
        titleLine->addStretch();
        titleLine->addWidget(row.state);
        auto* controls = new QHBoxLayout;
        controls->addWidget(row.recorder, 1);
        controls->addWidget(row.clear);
        controls->addWidget(row.reset);
        if (action != ShortcutAction::allCases.front()) list->addSpacing(8);
        list->addLayout(titleLine);
        list->addLayout(controls);
        rows_.emplace(action, row);
    }
    inner->addLayout(list);

    auto* footer = new QLabel(QCoreApplication::translate(
        "Tarvo",
        "Click a shortcut, then press the keys: Ctrl, Alt or Super with a key. Escape keeps "
        "the old one. The shortcuts work in every application."));
    footer->setWordWrap(true);
    footer->setFont(lumet::fonts::system(13));
    QPalette palette = footer->palette();
    palette.setColor(QPalette::WindowText, lumet::colors::textSecondary());
    footer->setPalette(palette);
    footer->setContentsMargins(4, 0, 4, 0);
    column->addWidget(footer);
    refresh();
}

void ShortcutsSection::changed() {
    if (control_) control_->reload();
    refresh();
}

void ShortcutsSection::refresh() {
    const bool on = defaults_.boolForKey(SettingKey::shortcutsEnabled);
    {
        const QSignalBlocker blocker(enabled_);
        enabled_->setChecked(on);
    }
    for (auto& [value, row] : rows_) {
        const ShortcutAction action(value);
        const auto combo = Shortcuts::current(defaults_, action);
        row.recorder->showCombo(combo);
        row.recorder->setEnabled(on);
        row.clear->setEnabled(on && combo.has_value());
        row.reset->setEnabled(on && combo != Shortcuts::defaultCombo(action));
        const QString text = on && control_ ? stateText(control_->state(action)) : QString();
        row.state->setText(text);
        row.state->setVisible(!text.isEmpty());
    }
}

}  // namespace tarvo::ui
