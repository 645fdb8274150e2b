#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/lifetime.h"
#include "core/scheduler.h"
#include "platform/global_shortcuts.h"

namespace tarvo::x11 {

// Global shortcuts on X11: a passive grab of each combination on the root
// window, on a connection of its own with a thread that reads its presses.
//
// X gives a key combination to one client only: a grab another client holds
// fails with BadAccess, and the shortcut is reported `taken` (none of its
// grabs is kept, so the other program's stays whole). The modifiers must
// match exactly, so each combination is grabbed in every state of the lock
// keys too: Caps Lock, Num Lock and Scroll Lock, each on or off, with the
// modifier bits this keyboard gives them. Alt and Super are the modifiers
// the keyboard maps Alt_L and Super_L to (Mod1 and Mod4 without them).
// Every key code that gives the key's symbol at its first level is grabbed
// (else at any level).
//
// A new keyboard layout (a MappingNotify of the keys or the modifiers) is
// told to the main queue, whose owner binds again: the grabs are by key
// code, and the codes of the keys may have changed.
//
// Presses reach `Pressed` on the main queue; auto-repeat does not (X sends a
// repeat as a release and a press with the same time stamp). Everything is
// released when the grabs are replaced, on `unbindAll` and in the
// destructor.
class KeyGrabs final : public GlobalShortcuts {
  public:
    // `display` as for xcb_connect: empty means $DISPLAY.
    explicit KeyGrabs(Scheduler& scheduler, std::string display = {});
    // Releases every grab and stops the thread; on the main queue.
    ~KeyGrabs() override;
    KeyGrabs(const KeyGrabs&) = delete;
    KeyGrabs& operator=(const KeyGrabs&) = delete;

    // Connects and starts reading; false (with `error()` saying why) when
    // there is no X server.
    bool start();
    const std::string& error() const { return error_; }

    std::vector<ShortcutState> bind(const std::vector<ShortcutBinding>& bindings) override;
    void unbindAll() override;
    void setPressed(Pressed pressed) override { pressed_ = std::move(pressed); }
    void setKeyboardChanged(std::function<void()> changed) override {
        changed_ = std::move(changed);
    }

    // The X keysym of one of `shortcutKeyNames()`; none for another name.
    static std::optional<std::uint32_t> keysym(std::string_view name);

  private:
    struct Impl;

    Scheduler& scheduler_;
    std::string display_;
    std::string error_;
    Pressed pressed_;
    std::function<void()> changed_;
    Lifetime life_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tarvo::x11
