#include "gestures/swipe_monitor.h"

namespace tarvo {

SwipeMonitor::SwipeMonitor(WindowSnapper& snapper, Accessibility& ax, Workspace& workspace,
                           Displays& displays, EventTapHost& host, Scheduler& scheduler,
                           const Defaults& defaults, Log& log, PreviewController& preview,
                           AssistController& assist)
    : snapper_(snapper),
      ax_(ax),
      workspace_(workspace),
      displays_(displays),
      host_(host),
      scheduler_(scheduler),
      defaults_(defaults),
      log_(log),
      preview_(preview),
      assist_(assist) {}

SwipeMonitor::~SwipeMonitor() {
    life_.end();
}

void SwipeMonitor::installTap() {
    if (tapInstalled_) return;
    if (ax_.capability().granted()) {
        tapInstalled_ = host_.createTap([this, life = life_.ticket()](const TapEvent& event) {
            return life.alive() ? handle(event) : TapDisposition::pass;
        });
    }
    if (tapInstalled_) {
        isActive_.set(true);
        log_.info("Event tap installed");
        return;
    }
    // Permission is granted outside this program and nobody tells us when:
    // keep trying, quietly, until the tap can be made.
    scheduler_.after(retryInterval, [this, life = life_.ticket()] {
        if (life.alive()) installTap();
    });
}

void SwipeMonitor::requestAccess() {
    ax_.requestAccess();
}

TapDisposition SwipeMonitor::handle(const TapEvent& event) {
    switch (event.type) {
        case TapEventType::tapDisabledByTimeout:
        case TapEventType::tapDisabledByUserInput:
            // The desktop switched the tap off (a slow callback, or user
            // input); switch it on again and let the notification through.
            if (tapInstalled_) host_.enableTap();
            return TapDisposition::pass;
        case TapEventType::leftMouseDown:
        case TapEventType::leftMouseUp:
        case TapEventType::leftMouseDragged:
            // Never swallowed: the application still moves its window, and
            // a drag that ends in a snap is still a complete drag for it.
            handleDrag(event.type, event.location);
            return TapDisposition::pass;
        case TapEventType::scrollWheel:
            return handleScroll(event) ? TapDisposition::swallow : TapDisposition::pass;
        case TapEventType::gesture:
        case TapEventType::magnify:
            if (!event.convertible || event.convertedType != TapEventType::magnify) {
                return TapDisposition::pass;
            }
            return handlePinch(event) ? TapDisposition::swallow : TapDisposition::pass;
        default:
            return TapDisposition::pass;
    }
}

Point SwipeMonitor::pointerLocation(const TapEvent& event) {
    // The pointer where it is now, which may differ from where the event
    // was generated; the event's own location when the desktop cannot say.
    return host_.currentPointerLocation().value_or(event.location);
}

bool SwipeMonitor::featureOn(Feature feature) const {
    return defaults_.boolForKey(feature.rawValue());
}

double SwipeMonitor::setting(std::string_view key) const {
    return defaults_.doubleForKey(key);
}

}  // namespace tarvo
