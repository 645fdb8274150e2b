#include "backends/sim/sim_desktop.h"

// The simulated desktop's Workspace (applications, activation, the
// reduce-motion preference) and Displays.

namespace tarvo {

namespace {

using Lock = std::lock_guard<std::mutex>;

RunningApplication describe(const SimApp& app) {
    return {app.pid, app.bundleIdentifier, app.name, app.activationPolicy, app.hidden, app.icon};
}

}  // namespace

// ---- Workspace ----

std::optional<RunningApplication> SimDesktop::frontmostApplication() {
    Lock lock(mutex_);
    if (!frontmost_) return std::nullopt;
    if (const SimApp* app = findApp(*frontmost_)) return describe(*app);
    return std::nullopt;
}

std::vector<RunningApplication> SimDesktop::runningApplications() {
    Lock lock(mutex_);
    std::vector<RunningApplication> result;
    result.reserve(apps_.size());
    for (const SimApp& app : apps_) result.push_back(describe(app));
    return result;
}

std::optional<RunningApplication> SimDesktop::runningApplication(Pid pid) {
    Lock lock(mutex_);
    if (const SimApp* app = findApp(pid)) return describe(*app);
    return std::nullopt;
}

bool SimDesktop::activate(Pid pid) {
    Lock lock(mutex_);
    activations_.push_back(pid);
    SimApp* app = findApp(pid);
    if (app == nullptr || app->activationPolicy == ActivationPolicy::prohibited) return false;
    app->hidden = false;
    frontmost_ = pid;
    if (const auto it = focused_.find(pid); it != focused_.end()) bringToFront(it->second);
    return true;
}

bool SimDesktop::accessibilityDisplayShouldReduceMotion() {
    Lock lock(mutex_);
    return reduceMotion_;
}

Pid SimDesktop::ownPid() {
    Lock lock(mutex_);
    return ownPid_;
}

// ---- Displays ----

std::vector<Display> SimDesktop::screens() {
    Lock lock(mutex_);
    return displays_;
}

std::optional<Display> SimDesktop::mainScreen() {
    Lock lock(mutex_);
    if (!mainIndex_ || *mainIndex_ >= displays_.size()) return std::nullopt;
    return displays_[*mainIndex_];
}

}  // namespace tarvo
