#pragma once

#include <map>
#include <optional>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "core/defaults.h"
#include "core/shortcut.h"
#include "platform/global_shortcuts.h"

namespace tarvo::ui {

// The shortcut a key press in Qt's terms makes; none for a key no shortcut
// may use (a modifier alone, a symbol reached with Shift) or without Ctrl,
// Alt or Super. Super is Qt's Meta on X11; a keypad digit or Enter counts
// as the keypad's.
std::optional<KeyCombo> comboFromKey(int key, Qt::KeyboardModifiers modifiers);

// A button that shows an action's shortcut and, once clicked, records the
// next shortcut pressed: it holds the whole keyboard meanwhile, so even a
// combination the window manager binds reaches it. Escape, or the button
// losing the keyboard, ends the recording without a change; a key without
// Ctrl, Alt or Super is not taken and the recording goes on.
class ShortcutRecorder : public QPushButton {
  public:
    ShortcutRecorder(std::function<void()> started, std::function<void(const KeyCombo&)> recorded,
                     std::function<void()> cancelled, QWidget* parent = nullptr);

    bool isRecording() const { return recording_; }
    void startRecording();
    // Shows a shortcut (or none) while not recording.
    void showCombo(const std::optional<KeyCombo>& combo);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void stop();

    std::function<void()> started_;
    std::function<void(const KeyCombo&)> recorded_;
    std::function<void()> cancelled_;
    std::optional<KeyCombo> shown_;
    bool recording_ = false;
};

// The settings window's Shortcuts section: the switch that turns all of them
// off, and for each action its recorder, Clear and Reset, and what became of
// it when it was registered ("Taken by another program"). Every change is
// written to the settings at once and registered again through the
// control; without a control (the desktop has no global shortcuts) the
// settings are still written.
class ShortcutsSection : public QWidget {
  public:
    ShortcutsSection(Defaults& defaults, ShortcutControl* control, QWidget* parent = nullptr);

    QCheckBox* enabled() const { return enabled_; }
    ShortcutRecorder* recorder(ShortcutAction action) const { return rows_.at(action).recorder; }
    QPushButton* clear(ShortcutAction action) const { return rows_.at(action).clear; }
    QPushButton* reset(ShortcutAction action) const { return rows_.at(action).reset; }
    // Empty and hidden while the shortcut works or has none.
    QLabel* state(ShortcutAction action) const { return rows_.at(action).state; }

    // Reads the settings and the registration's outcome into the controls.
    void refresh();

  private:
    struct Row {
        ShortcutRecorder* recorder = nullptr;
        QPushButton* clear = nullptr;
        QPushButton* reset = nullptr;
        QLabel* state = nullptr;
    };

    void changed();

    Defaults& defaults_;
    ShortcutControl* control_;
    QCheckBox* enabled_;
    std::map<ShortcutAction::Value, Row> rows_;
};

}  // namespace tarvo::ui
