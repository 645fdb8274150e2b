#pragma once

#include <functional>
#include <map>
#include <optional>

#include "core/defaults.h"
#include "core/shortcut.h"
#include "platform/global_shortcuts.h"

namespace tarvo {

// The keyboard shortcuts of the running program: reads them from the
// settings, registers them with the desktop (`GlobalShortcuts`) and runs the
// action of each press. The settings window calls `reload` after a change;
// a new keyboard layout does too.
// Main queue only; releases everything when it goes.
class ShortcutService final : public ShortcutControl {
  public:
    using Run = std::function<void(ShortcutAction)>;

    ShortcutService(GlobalShortcuts& shortcuts, const Defaults& defaults, Run run);
    ~ShortcutService() override;
    ShortcutService(const ShortcutService&) = delete;
    ShortcutService& operator=(const ShortcutService&) = delete;

    void reload() override;
    void suspend() override;
    std::optional<ShortcutState> state(ShortcutAction action) const override;

  private:
    GlobalShortcuts& shortcuts_;
    const Defaults& defaults_;
    std::map<ShortcutAction::Value, ShortcutState> states_;
};

}  // namespace tarvo
