#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/lifetime.h"
#include "core/scheduler.h"

namespace tarvo::x11 {

// Keeps the window manager from acting on wheel scrolls over title bars.
//
// Window managers bind the wheel on their title bars (openbox's default
// configuration shades and lowers a window on wheel up over its title bar),
// and the touchpad swipe starts exactly there: X turns the scroll into
// wheel button presses for every client that wants them, the window manager
// included, and our tap cannot keep them from it.
//
// The guard follows _NET_CLIENT_LIST to each client's frame (its top-level
// ancestor) and holds a passive grab of buttons 4 to 7 on every window of
// the frame's decoration that is mapped and starts within the top
// `titleBarHeight` points of the frame: the title bar and what lies on it.
// The grab is asynchronous: a wheel press there comes to the guard, with
// its release, and to nobody else; the pointer never waits for the guard.
// The window's own content is a sibling of the decoration, not inside it,
// so the application's scrolling never meets a grab.
//
// (A synchronous grab on the whole frame, replaying what lands outside the
// title bar, loses wheel clicks that follow each other faster than the
// guard answers: the server's replay drops a release while the device still
// reports the next press, and the click after it. See docs/x11-input.md.)
//
// Grabs are made only without modifiers (and with Caps Lock or Num Lock), so
// the window manager's own modifier bindings are untouched; a combination
// another client already grabs is left to it. Decoration drawn on the frame
// window itself, with no windows of its own, is not covered.
//
// The guard has its own connection and a thread that follows the client
// list and the decorations. When the process ends, the server drops the
// grabs with the connection.
class TitleBarScrollGuard {
  public:
    // The zone's height in points; called on the guard's thread whenever a
    // decoration window appears, moves or is mapped, so it must be cheap and
    // safe there (read an atomic, say). A new value applies to windows as
    // their decoration changes; to apply it at once, start a new guard.
    using Height = std::function<double()>;

    // `display` as for xcb_connect: empty means $DISPLAY.
    TitleBarScrollGuard(Scheduler& scheduler, Height titleBarHeight, std::string display = {});
    // Stops the thread and releases every grab. On the main queue, before
    // the scheduler is destroyed.
    ~TitleBarScrollGuard();
    TitleBarScrollGuard(const TitleBarScrollGuard&) = delete;
    TitleBarScrollGuard& operator=(const TitleBarScrollGuard&) = delete;

    // Connects, grabs on the current frames and starts following the client
    // list; false (with `error()` saying why) when there is no X server.
    bool start();
    const std::string& error() const { return error_; }

    // Called once on the main queue when the connection to the server is
    // lost (the grabs are gone with it).
    void setOnLost(std::function<void()> onLost);

    struct Statistics {
        std::uint64_t kept = 0;         // wheel presses taken from title bars
        std::uint64_t frames = 0;       // frames followed now
        std::uint64_t decorations = 0;  // decoration windows whose grabs the server has
    };
    // Any thread.
    Statistics statistics() const;

    // The modifier states grabbed: none, Caps Lock, Num Lock (Mod2), both.
    static constexpr std::array<std::uint16_t, 4> modifierStates{
        0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

  private:
    struct Impl;

    Scheduler& scheduler_;
    Height height_;
    std::string display_;
    std::string error_;
    std::function<void()> onLost_;
    Lifetime life_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tarvo::x11
