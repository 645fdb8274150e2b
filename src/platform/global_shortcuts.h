#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/shortcut.h"

namespace tarvo {

// What became of one shortcut when it was registered.
enum class ShortcutState {
    active,
    // Another program holds the combination (on X11 a key combination
    // goes to one client only).
    taken,
    // No key of the keyboard gives this key.
    noSuchKey,
    // An earlier action in the same registration has the same combination.
    duplicate,
};

struct ShortcutBinding {
    ShortcutAction action;
    KeyCombo combo;
};

// Global keyboard shortcuts as the desktop offers them: on X11 passive grabs
// on the root window (backends/x11/input/key_grabs.h); on Plasma Wayland this
// is where KWin's own global shortcuts (KGlobalAccel) go, so that they show
// in Plasma's shortcut settings.
//
// Main queue only. `Pressed` runs on the main queue for each press of a
// registered combination (not for the key's auto-repeat).
class GlobalShortcuts {
  public:
    using Pressed = std::function<void(ShortcutAction)>;

    virtual ~GlobalShortcuts() = default;

    // Replaces every earlier registration with these; answers one state per
    // binding, in order. A combination that is not active holds nothing.
    virtual std::vector<ShortcutState> bind(const std::vector<ShortcutBinding>& bindings) = 0;
    // Releases everything registered.
    virtual void unbindAll() = 0;
    virtual void setPressed(Pressed pressed) = 0;
    // Runs on the main queue when the keyboard's layout changed: the keys
    // registered may now sit elsewhere, so the owner registers them again.
    virtual void setKeyboardChanged(std::function<void()> changed) = 0;
};

// What the settings window needs of the running shortcuts: each action's
// state, and a way to register them again once a setting has changed.
class ShortcutControl {
  public:
    virtual ~ShortcutControl() = default;
    // Reads the settings and registers again.
    virtual void reload() = 0;
    // Lets every shortcut go until the next `reload`: while the settings
    // window records a shortcut, pressing one that is registered must reach
    // the window rather than move a window.
    virtual void suspend() = 0;
    // The action's state after the last registration; none when it has no
    // shortcut or the shortcuts are off.
    virtual std::optional<ShortcutState> state(ShortcutAction action) const = 0;
};

}  // namespace tarvo
