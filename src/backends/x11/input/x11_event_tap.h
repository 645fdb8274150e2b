#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backends/x11/x11_desktop.h"
#include "core/scheduler.h"
#include "platform/event_tap_host.h"

namespace tarvo::x11 {

// The event tap of an X11 desktop, over XInput 2 on the root window:
//
//   - raw button 1 press and release become left mouse down and up, and raw
//     motion while button 1 is down becomes left mouse dragged (coalesced:
//     at most one dragged event waits in the main queue, and it carries the
//     latest location when it runs), each with the pointer's location;
//   - motion of a touchpad's scroll valuators becomes scroll events, with
//     the phases a touchpad stroke implies (ScrollPhaser); wheel buttons,
//     real or emulated from a mouse's smooth-scroll valuator, become
//     phaseless scroll events;
//   - XInput 2.4 touchpad pinches become magnify gestures (PinchTranslator).
//
// Raw motion is selected only where it can matter: from the master pointers
// while the left button is down, and from the touchpads (scrollsByMotion).
// A pointer that merely moves does not wake the tap's thread.
//
// X delivers a raw event to every client that asks, and no client can keep
// an event from another: the callback's answer is advisory.
//
// The tap has its own connections to the X server: one for a thread that
// waits on it and translates events, one for the main queue's questions. The
// callback always runs on the main queue.
// Destroy the tap on the main queue and before the scheduler: the
// destructor stops the thread, and nothing it posted runs after that.
class X11EventTap final : public EventTapHost {
  public:
    // The root position of the accessibility origin; called from the tap's
    // thread and the main queue.
    using Origin = std::function<Point()>;

    // `display` as for xcb_connect: empty means $DISPLAY.
    X11EventTap(Scheduler& scheduler, Origin origin, std::string display = {});
    X11EventTap(Scheduler& scheduler, X11Desktop& desktop, std::string display = {})
        : X11EventTap(
              scheduler, [&desktop] { return desktop.accessibilityOrigin(); }, std::move(display)) {
    }
    ~X11EventTap() override;
    X11EventTap(const X11EventTap&) = delete;
    X11EventTap& operator=(const X11EventTap&) = delete;

    // Connects and starts listening; false (with `error()` saying why) when
    // there is no X server or it lacks XInput 2.2. A second call after
    // success only replaces the callback.
    bool createTap(Callback callback) override;
    // Nothing disables an X tap.
    void enableTap() override {}
    std::optional<Point> currentPointerLocation() override;

    // Called once on the main queue when the connection to the server is
    // lost; no event is delivered after that. A stroke or pinch in progress
    // is cancelled first.
    void setOnLost(std::function<void()> onLost);

    const std::string& error() const { return error_; }
    // Whether the server delivers touchpad pinches (XInput 2.4).
    bool pinchesAvailable() const;
    // How many raw motion events the tap's thread has woken for.
    std::uint64_t rawMotionEvents() const;

    // The connection the events come through, for tests that need to break it.
    XConnection* connection() const;

  private:
    struct Core;
    struct Reader;

    Scheduler& scheduler_;
    Origin origin_;
    std::string display_;
    std::string error_;
    std::function<void()> onLost_;
    std::shared_ptr<Core> core_;
    std::unique_ptr<XConnection> x_;        // the reader thread's
    std::unique_ptr<XConnection> queries_;  // the main queue's
    std::unique_ptr<Reader> reader_;
};

}  // namespace tarvo::x11
