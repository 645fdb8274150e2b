#include "core/shortcut.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace tarvo {
namespace {

struct ActionNames {
    std::string_view name;
    std::string_view key;
    std::string_view defaultKey;
};

// Every default is Ctrl+Alt+Super and a key: see docs/shortcuts.md for what
// the common desktops bind and why no default meets one of them.
constexpr std::array<ActionNames, 13> actionNames{{
    {"left", "shortcutLeft", "Left"},
    {"right", "shortcutRight", "Right"},
    {"top", "shortcutTop", "Up"},
    {"bottom", "shortcutBottom", "Down"},
    {"topLeft", "shortcutTopLeft", "u"},
    {"topRight", "shortcutTopRight", "i"},
    {"bottomLeft", "shortcutBottomLeft", "j"},
    {"bottomRight", "shortcutBottomRight", "k"},
    {"maximize", "shortcutMaximize", "Return"},
    {"center", "shortcutCenter", "c"},
    {"swap", "shortcutSwap", "s"},
    {"throwLeft", "shortcutThrowLeft", "Home"},
    {"throwRight", "shortcutThrowRight", "End"},
}};

constexpr std::array<std::string_view, 82> keys{
    "a",      "b",      "c",      "d",        "e",         "f",           "g",
    "h",      "i",      "j",      "k",        "l",         "m",           "n",
    "o",      "p",      "q",      "r",        "s",         "t",           "u",
    "v",      "w",      "x",      "y",        "z",         "0",           "1",
    "2",      "3",      "4",      "5",        "6",         "7",           "8",
    "9",      "F1",     "F2",     "F3",       "F4",        "F5",          "F6",
    "F7",     "F8",     "F9",     "F10",      "F11",       "F12",         "Left",
    "Right",  "Up",     "Down",   "Home",     "End",       "Page_Up",     "Page_Down",
    "Insert", "Delete", "Return", "space",    "Tab",       "BackSpace",   "comma",
    "period", "minus",  "equal",  "slash",    "semicolon", "bracketleft", "bracketright",
    "KP_0",   "KP_1",   "KP_2",   "KP_3",     "KP_4",      "KP_5",        "KP_6",
    "KP_7",   "KP_8",   "KP_9",   "KP_Enter", "Escape",
};

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::optional<std::uint8_t> modifierNamed(std::string_view part) {
    static const std::map<std::string, std::uint8_t, std::less<>> names{
        {"ctrl", KeyCombo::ctrl},   {"control", KeyCombo::ctrl}, {"primary", KeyCombo::ctrl},
        {"alt", KeyCombo::alt},     {"mod1", KeyCombo::alt},     {"shift", KeyCombo::shift},
        {"super", KeyCombo::super}, {"meta", KeyCombo::super},   {"win", KeyCombo::super},
        {"mod4", KeyCombo::super},
    };
    const auto it = names.find(lower(part));
    if (it == names.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string_view> keyNamed(std::string_view part) {
    // Exact first; a letter or a name in another case (Left, left, A, a)
    // reads as the one key it can mean.
    for (std::string_view k : keys) {
        if (k == part) return k;
    }
    const std::string wanted = lower(part);
    for (std::string_view k : keys) {
        if (lower(k) == wanted) return k;
    }
    return std::nullopt;
}

}  // namespace

const std::array<ShortcutAction, 13> ShortcutAction::allCases{
    left,        right,    top,    bottom, topLeft,   topRight,  bottomLeft,
    bottomRight, maximize, center, swap,   throwLeft, throwRight};

std::string_view ShortcutAction::name() const {
    return actionNames[value_].name;
}
std::string_view ShortcutAction::settingKey() const {
    return actionNames[value_].key;
}
std::optional<ShortcutAction> ShortcutAction::fromName(std::string_view name) {
    for (ShortcutAction a : allCases) {
        if (a.name() == name) return a;
    }
    return std::nullopt;
}
std::optional<SnapPosition> ShortcutAction::position() const {
    if (value_ > center) return std::nullopt;
    return SnapPosition(static_cast<SnapPosition::Value>(value_));
}

std::optional<KeyCombo> KeyCombo::parse(std::string_view text) {
    KeyCombo combo;
    bool haveKey = false;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('+', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view part = trimmed(text.substr(start, end - start));
        if (part.empty() || haveKey) return std::nullopt;
        if (const auto m = modifierNamed(part)) {
            if ((combo.modifiers & *m) != 0) return std::nullopt;
            combo.modifiers |= *m;
        } else if (const auto k = keyNamed(part)) {
            combo.key = std::string(*k);
            haveKey = true;
        } else {
            return std::nullopt;
        }
        start = end + 1;
    }
    if (!haveKey || (combo.modifiers & (ctrl | alt | super)) == 0) return std::nullopt;
    return combo;
}

std::string KeyCombo::text() const {
    std::string out;
    if ((modifiers & ctrl) != 0) out += "Ctrl+";
    if ((modifiers & alt) != 0) out += "Alt+";
    if ((modifiers & shift) != 0) out += "Shift+";
    if ((modifiers & super) != 0) out += "Super+";
    if (key.size() == 1) {
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    } else {
        out += key;
    }
    return out;
}

std::span<const std::string_view> shortcutKeyNames() {
    return keys;
}

namespace Shortcuts {

KeyCombo defaultCombo(ShortcutAction action) {
    return KeyCombo{KeyCombo::ctrl | KeyCombo::alt | KeyCombo::super,
                    std::string(actionNames[action].defaultKey)};
}

void registerDefaults(Defaults& defaults) {
    std::map<std::string, DefaultsValue> values;
    values.emplace(std::string(SettingKey::shortcutsEnabled), true);
    for (ShortcutAction a : ShortcutAction::allCases) {
        values.emplace(std::string(a.settingKey()), defaultCombo(a).text());
    }
    defaults.registerDefaults(values);
}

std::optional<KeyCombo> current(const Defaults& defaults, ShortcutAction action) {
    const auto stored = defaults.storedValue(action.settingKey());
    if (!stored) return defaultCombo(action);
    const auto text = Defaults::asString(*stored);
    if (!text) return defaultCombo(action);
    if (trimmed(*text).empty()) return std::nullopt;
    if (auto combo = KeyCombo::parse(*text)) return combo;
    return defaultCombo(action);
}

void store(Defaults& defaults, ShortcutAction action, const std::optional<KeyCombo>& combo) {
    defaults.set(action.settingKey(), combo ? combo->text() : std::string());
}

void reset(Defaults& defaults, ShortcutAction action) {
    defaults.removeObject(action.settingKey());
}

}  // namespace Shortcuts

}  // namespace tarvo
