#pragma once

#include <optional>

#include "backends/sim/sim_desktop.h"
#include "platform/event_tap_host.h"

namespace tarvo {

// The event tap of the simulated desktop. Like a real tap it can only be
// created while the process is trusted; the test or the replay tool hands it
// events with `deliver`, which answers what the tap decided. Main queue only.
class SimEventTapHost final : public EventTapHost {
  public:
    explicit SimEventTapHost(SimDesktop& desktop) : desktop_(desktop) {}

    // Succeeds while the desktop trusts this process, unless creation is
    // made to fail. Counts every attempt.
    bool createTap(Callback callback) override;
    void enableTap() override { ++enableCount_; }
    // The desktop's pointer, or none while the pointer is made unreadable.
    std::optional<Point> currentPointerLocation() override;

    // ---- The test's side ----

    // Hands the event to the installed tap; without one the event simply
    // reaches the applications.
    TapDisposition deliver(const TapEvent& event);
    // Creation fails even while trusted (the desktop refuses the tap).
    void setCreateFails(bool fails) { createFails_ = fails; }
    void setPointerReadable(bool readable) { pointerReadable_ = readable; }

    // Removes the tap, as a session does first when it shuts down.
    void uninstall() { callback_ = nullptr; }
    bool installed() const { return static_cast<bool>(callback_); }
    int createAttempts() const { return createAttempts_; }
    int enableCount() const { return enableCount_; }

  private:
    SimDesktop& desktop_;
    Callback callback_;
    bool createFails_ = false;
    bool pointerReadable_ = true;
    int createAttempts_ = 0;
    int enableCount_ = 0;
};

}  // namespace tarvo
