#include "ui/updates/presented_updates.h"

#include <utility>

namespace tarvo::ui {

PresentedUpdates::PresentedUpdates(UpdateFramework& service, ShowWindow showWindow)
    : service_(service), showWindow_(std::move(showWindow)), last_(service.state().get().phase) {
    watch_ = service_.state().observe([this](const UpdateState& state) {
        const bool found =
            state.phase == UpdateState::Phase::available && last_ != UpdateState::Phase::available;
        last_ = state.phase;
        // Up to date and failures of an automatic check are no news; a check by hand shows
        // them in the window it opened.
        if (found && showWindow_) showWindow_(state.byHand);
    });
}

void PresentedUpdates::checkForUpdates() {
    const UpdateState& now = service_.state().get();
    // The user's own check is already running: a second click only brings its window back.
    if (!(now.busy() && now.byHand)) service_.checkForUpdates();
    if (showWindow_) showWindow_(true);
}

}  // namespace tarvo::ui
