#include "app/resident/shortcut_service.h"

#include <vector>

namespace tarvo {

ShortcutService::ShortcutService(GlobalShortcuts& shortcuts, const Defaults& defaults, Run run)
    : shortcuts_(shortcuts), defaults_(defaults) {
    shortcuts_.setPressed(std::move(run));
    shortcuts_.setKeyboardChanged([this] { reload(); });
    reload();
}

ShortcutService::~ShortcutService() {
    shortcuts_.setPressed(nullptr);
    shortcuts_.setKeyboardChanged(nullptr);
    shortcuts_.unbindAll();
}

void ShortcutService::reload() {
    states_.clear();
    if (!defaults_.boolForKey(SettingKey::shortcutsEnabled)) {
        shortcuts_.unbindAll();
        return;
    }
    std::vector<ShortcutBinding> bindings;
    for (ShortcutAction action : ShortcutAction::allCases) {
        if (auto combo = Shortcuts::current(defaults_, action)) {
            bindings.push_back({action, std::move(*combo)});
        }
    }
    const std::vector<ShortcutState> states = shortcuts_.bind(bindings);
    for (std::size_t i = 0; i < bindings.size() && i < states.size(); ++i) {
        states_.emplace(bindings[i].action, states[i]);
    }
}

void ShortcutService::suspend() {
    shortcuts_.unbindAll();
}

std::optional<ShortcutState> ShortcutService::state(ShortcutAction action) const {
    const auto it = states_.find(action);
    if (it == states_.end()) return std::nullopt;
    return it->second;
}

}  // namespace tarvo
