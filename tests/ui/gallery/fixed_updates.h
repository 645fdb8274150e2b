#pragma once

#include <optional>
#include <utility>

#include "platform/services.h"

namespace tarvo::gallery {

// An updater that stays in one state and acts on nothing: what a scene
// needs to draw the views that show it.
class FixedUpdates final : public tarvo::UpdateFramework {
  public:
    FixedUpdates() = default;
    explicit FixedUpdates(tarvo::UpdateState state) : state_(std::move(state)) {}
    void start() override {}
    bool automaticallyChecksForUpdates() override { return true; }
    void setAutomaticallyChecksForUpdates(bool) override {}
    void checkForUpdates() override {}
    bool supportsGentleScheduledUpdateReminders() override { return true; }
    tarvo::Observable<tarvo::UpdateState>& state() override { return state_; }
    std::optional<tarvo::Message> install() override { return std::nullopt; }

  private:
    tarvo::Observable<tarvo::UpdateState> state_;
};

}  // namespace tarvo::gallery
