#include "app/session/desktop_session.h"

#include "app/session/settings_location.h"
#include "core/feature.h"

namespace tarvo {

std::unique_ptr<DesktopSession> DesktopSession::open(Options options, std::string& error) {
    std::unique_ptr<DesktopSession> session(new DesktopSession());
    DesktopSession& s = *session;
    s.display_ = options.display;
    s.wantsGuard_ = options.titleBarGuard;
    if (options.scheduler) {
        s.scheduler_ = options.scheduler;
    } else {
        s.ownScheduler_ = std::make_unique<QtScheduler>();
        s.scheduler_ = s.ownScheduler_.get();
    }
    s.x_ = x11::XConnection::open(s.display_.empty() ? nullptr : s.display_.c_str(), error);
    if (!s.x_) return nullptr;
    s.x_->setOnLost([&s, life = s.life_.ticket()] {
        // Any thread: the report goes to the main queue.
        s.scheduler_->async([&s, life] {
            if (life.alive()) s.lost();
        });
    });
    s.desktop_ = std::make_unique<x11::X11Desktop>(*s.x_);
    if (options.defaults) {
        s.defaults_ = options.defaults;
    } else {
        useApplicationSettingsLocation();
        s.ownDefaults_ = std::make_unique<QSettingsDefaults>();
        s.defaults_ = s.ownDefaults_.get();
    }

    std::optional<GestureParts> gestures;
    if (options.gestures) {
        const Gestures& g = *options.gestures;
        if (!g.log || !g.previewSurface || !g.pickerSurface) {
            error = "the gestures need a log, a preview surface and a picker surface";
            return nullptr;
        }
        s.tap_ = std::make_unique<x11::X11EventTap>(*s.scheduler_, *s.desktop_, s.display_);
        s.tap_->setOnLost([&s, life = s.life_.ticket()] {
            if (life.alive()) s.lost();
        });
        gestures.emplace(GestureParts{
            .tap = *s.tap_,
            .log = *g.log,
            .haptics = s.haptics_,
            .previewSurface = *g.previewSurface,
            .pickerSurface = *g.pickerSurface,
            .routePreview = nullptr,
            .routeAssist = nullptr,
        });
    }
    s.ax_ = options.routeAx ? &options.routeAx(*s.desktop_) : s.desktop_.get();
    s.engine_ = std::make_unique<Engine>(
        DesktopParts{*s.ax_, *s.desktop_, *s.desktop_, *s.scheduler_, *s.defaults_},
        std::move(gestures));
    return session;
}

DesktopSession::~DesktopSession() {
    shutdown();
}

void DesktopSession::setOnLost(std::function<void()> onLost) {
    onLost_ = std::move(onLost);
}

void DesktopSession::lost() {
    if (lostReported_) return;
    lostReported_ = true;
    if (onLost_) onLost_();
}

void DesktopSession::start() {
    if (!engine_) return;
    if (tap_ && wantsGuard_ && !guard_) {
        // The guard keeps the window manager from acting on a swipe over a
        // title bar; the zone's height is read whenever a frame changes.
        guard_ = std::make_unique<x11::TitleBarScrollGuard>(
            *scheduler_,
            [defaults = defaults_] { return defaults->doubleForKey(SettingKey::titleBarHeight); },
            display_);
        guard_->setOnLost([this, life = life_.ticket()] {
            if (life.alive()) lost();
        });
        // Without a server the tap's own retry reports the same; the guard
        // simply stays away.
        if (!guard_->start()) guard_.reset();
    }
    engine_->start();
}

void DesktopSession::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    life_.end();
    // Input first, so nothing new reaches the logic while it goes.
    tap_.reset();
    guard_.reset();
    // Background work is cancelled or waited for, then the logic goes.
    if (engine_) engine_->shutdown();
    engine_.reset();
    desktop_.reset();
    ownDefaults_.reset();
    x_.reset();
    // Last: whatever is still posted to the main queue is dropped with it.
    ownScheduler_.reset();
}

}  // namespace tarvo
