#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/defaults.h"
#include "core/snap_position.h"

namespace tarvo {

// What a keyboard shortcut does: one of the ten positions, a swap with the
// window filling the free side, or a throw to the monitor on one side. The
// same commands as the tray panel's tiles and the bus.
class ShortcutAction {
  public:
    enum Value : std::uint8_t {
        left,
        right,
        top,
        bottom,
        topLeft,
        topRight,
        bottomLeft,
        bottomRight,
        maximize,
        center,
        swap,
        throwLeft,
        throwRight,
    };

    constexpr ShortcutAction(Value v) : value_(v) {}  // NOLINT: implicit by design
    constexpr operator Value() const { return value_; }

    static const std::array<ShortcutAction, 13> allCases;

    // The action's name in the command line's words ("left", "topRight",
    // "swap", "throwLeft"), and the settings key of its shortcut
    // ("shortcutLeft", "shortcutTopRight", ...).
    std::string_view name() const;
    std::string_view settingKey() const;
    static std::optional<ShortcutAction> fromName(std::string_view name);
    // The snap position of a position action.
    std::optional<SnapPosition> position() const;

  private:
    Value value_;
};

// A key with modifiers, written the way a person reads it:
// "Ctrl+Alt+Super+Left". The key is one of `keyNames` (X keysym names, so a
// backend needs no table of its own words); the modifiers are Ctrl, Alt,
// Shift and Super. At least one of Ctrl, Alt or Super is required: a global
// grab of a bare key (or of Shift and a key) would take that key from every
// program's typing.
struct KeyCombo {
    enum Modifier : std::uint8_t { ctrl = 1, alt = 2, shift = 4, super = 8 };
    std::uint8_t modifiers = 0;
    std::string key;

    // Modifier names are read in any case and in their common spellings
    // (Control, Meta, Win, Mod4 for Super); spaces around the parts are
    // ignored. None for anything else.
    static std::optional<KeyCombo> parse(std::string_view text);
    // Canonical text: modifiers in the order Ctrl, Alt, Shift, Super.
    std::string text() const;
    bool operator==(const KeyCombo&) const = default;
};

// Every key a shortcut may use, as X keysym names.
std::span<const std::string_view> shortcutKeyNames();

namespace SettingKey {
// Whether the keyboard shortcuts are registered at all.
inline constexpr std::string_view shortcutsEnabled = "shortcutsEnabled";
}  // namespace SettingKey

namespace Shortcuts {

// The shortcut an action has when the user has not set one.
KeyCombo defaultCombo(ShortcutAction action);
// Registers the switch (on) and every default shortcut.
void registerDefaults(Defaults& defaults);
// The action's shortcut: the stored one; none when the user cleared it
// (stored as an empty text); the default when nothing is stored or what is
// stored does not read as a shortcut.
std::optional<KeyCombo> current(const Defaults& defaults, ShortcutAction action);
// Stores a shortcut, or clears it (none).
void store(Defaults& defaults, ShortcutAction action, const std::optional<KeyCombo>& combo);
// Forgets the user's shortcut: the default applies again.
void reset(Defaults& defaults, ShortcutAction action);

}  // namespace Shortcuts

}  // namespace tarvo
