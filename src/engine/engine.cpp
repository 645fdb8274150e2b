#include "engine/engine.h"

#include "core/feature.h"
#include "core/shortcut.h"

namespace tarvo {

Engine::Engine(DesktopParts desktop, std::optional<GestureParts> gestures)
    : desktop_(desktop),
      snapper_(std::make_unique<WindowSnapper>(desktop.ax, desktop.workspace, desktop.displays,
                                               desktop.scheduler, desktop.defaults)) {
    if (gestures) {
        preview_ = std::make_unique<SnapPreview>(*snapper_, desktop.workspace, desktop.defaults,
                                                 gestures->haptics, gestures->previewSurface);
        assist_ = std::make_unique<SnapAssist>(*snapper_, desktop.ax, desktop.workspace,
                                               desktop.scheduler, gestures->pickerSurface);
        PreviewController& preview =
            gestures->routePreview ? gestures->routePreview(*preview_) : *preview_;
        AssistController& assist =
            gestures->routeAssist ? gestures->routeAssist(*assist_) : *assist_;
        snapper_->setSnapAssist(&assist);
        monitor_ = std::make_unique<SwipeMonitor>(
            *snapper_, desktop.ax, desktop.workspace, desktop.displays, gestures->tap,
            desktop.scheduler, desktop.defaults, gestures->log, preview, assist);
    }
    Feature::registerDefaults(desktop.defaults);
    Shortcuts::registerDefaults(desktop.defaults);
}

Engine::~Engine() {
    shutdown();
}

void Engine::start() {
    if (!monitor_) return;
    // On a first start the welcome window asks; asking here too would greet
    // a new user with a request before any explanation.
    if (desktop_.defaults.boolForKey(SettingKey::onboardingDone)) monitor_->requestAccess();
    monitor_->installTap();
}

void Engine::shutdown() {
    if (!snapper_) return;
    if (assist_) assist_->dismiss();
    // Background work reads through the snapper: what has not started is
    // cancelled, what runs is waited for. Results already posted find their
    // owners gone below and do nothing.
    snapper_->endReads();
    snapper_->setSnapAssist(nullptr);
    monitor_.reset();
    assist_.reset();
    preview_.reset();
    snapper_.reset();
}

}  // namespace tarvo
