#include <algorithm>

#include "gestures/swipe_monitor.h"

namespace tarvo {

std::optional<Hit> SwipeMonitor::titleBarHit(Point point) const {
    // Every read below, as one look at the desktop: a desktop that asks its
    // server whether anything changed asks once per gesture, not per read.
    const Accessibility::Operation operation(ax_);
    const auto window = snapper_.windowAt(point);
    if (!window) return std::nullopt;
    // Gestures act on the focused window of the frontmost application only:
    // a window in the background has to be brought forward first.
    const auto active = snapper_.activeWindow();
    if (!active || !(active->window == *window)) return std::nullopt;
    if (isExcluded(*window)) return std::nullopt;
    if (!titleBarZone(active->frame, setting(SettingKey::titleBarHeight)).contains(point)) {
        return std::nullopt;
    }
    return Hit{active->window, active->frame, active->area};
}

Rect SwipeMonitor::titleBarZone(const Rect& windowFrame, double height) {
    return {windowFrame.minX(), windowFrame.minY(), windowFrame.width(), height};
}

bool SwipeMonitor::isExcluded(const Element& window) const {
    const auto app = workspace_.runningApplication(ax_.pid(window).value_or(0));
    if (!app || !app->bundleIdentifier) return false;
    const auto excluded = Setting::excludedBundleIDs(defaults_);
    return std::find(excluded.begin(), excluded.end(), *app->bundleIdentifier) != excluded.end();
}

}  // namespace tarvo
