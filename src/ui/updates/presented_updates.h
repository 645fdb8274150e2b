#pragma once

#include <functional>

#include "platform/services.h"

namespace tarvo::ui {

// The update service as the user meets it: the feed updater's checks, and the
// update window that shows them. A check the user starts opens the window at
// once and shows its progress and result there. An automatic check stays
// silent unless it finds an update; then the window opens without taking the
// keyboard from the window the user works in (a gentle reminder). Main
// thread only.
class PresentedUpdates final : public UpdateFramework {
  public:
    // Opens the update window, or brings it forward; `activate` false leaves
    // the keyboard where it is.
    using ShowWindow = std::function<void(bool activate)>;

    PresentedUpdates(UpdateFramework& service, ShowWindow showWindow);

    void start() override { service_.start(); }
    bool automaticallyChecksForUpdates() override {
        return service_.automaticallyChecksForUpdates();
    }
    void setAutomaticallyChecksForUpdates(bool on) override {
        service_.setAutomaticallyChecksForUpdates(on);
    }
    // Starts a check unless the user's own check runs, and shows the window.
    void checkForUpdates() override;
    bool supportsGentleScheduledUpdateReminders() override { return true; }
    Observable<UpdateState>& state() override { return service_.state(); }
    std::optional<Message> install() override { return service_.install(); }

  private:
    UpdateFramework& service_;
    ShowWindow showWindow_;
    UpdateState::Phase last_;
    Observable<UpdateState>::Subscription watch_;
};

}  // namespace tarvo::ui
