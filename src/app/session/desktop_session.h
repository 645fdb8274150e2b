#pragma once

#include <functional>
#include <memory>
#include <string>

#include "assist/picker_surface.h"
#include "assist/preview_surface.h"
#include "backends/qt/qsettings_defaults.h"
#include "backends/qt/qt_scheduler.h"
#include "backends/x11/input/title_bar_scroll_guard.h"
#include "backends/x11/input/x11_event_tap.h"
#include "backends/x11/x11_desktop.h"
#include "backends/x11/x_connection.h"
#include "engine/engine.h"
#include "platform/services.h"

namespace tarvo {

// The real desktop's composition root: one X11 session, the Qt event loop as
// the main queue, the user's settings, and the engine over them. The resident
// program and the X11 commands build everything long-lived through it, once.
//
// A QCoreApplication (or a GUI one) must exist for the session's whole life,
// and every member is called on its thread.
//
// Start order: the X connection and the desktop; the scheduler and the
// settings; then the engine (the window snapper and, with gestures, the
// preview, Snap Assist and the gesture monitor, then the registered
// defaults). `start` asks for access (once onboarding is done), starts the
// title-bar guard and installs the tap, retried until the desktop allows it.
//
// `shutdown` (also run by the destructor) goes the other way: input first
// (the tap and the title-bar guard), then background work (cancelled, or
// waited for when it runs), then the logic, the desktop and its connection,
// and the scheduler last.
class DesktopSession {
  public:
    // What the gestures need besides the desktop: where the two log messages
    // go and the surfaces of the preview and the picker. Each must outlive
    // the session.
    struct Gestures {
        Log* log = nullptr;
        PreviewSurface* previewSurface = nullptr;
        PickerSurface* pickerSurface = nullptr;
    };
    struct Options {
        // Without gestures the session is window control alone, as the
        // command line needs it: no input is read.
        std::optional<Gestures> gestures;
        // As for xcb_connect: empty means $DISPLAY.
        std::string display;
        // A test's own main queue and settings instead of the Qt event loop
        // and the user's settings file; each must outlive the session.
        Scheduler* scheduler = nullptr;
        Defaults* defaults = nullptr;
        // Whether `start` also starts the title-bar scroll guard (with
        // gestures only).
        bool titleBarGuard = true;
        // What the logic reads and asks the desktop through instead of the
        // desktop itself (a test's wrapper that watches or holds up calls);
        // it must outlive the session. Unset: the desktop.
        std::function<Accessibility&(x11::X11Desktop&)> routeAx;
    };

    // Connects to the X server; nullptr with a reason when there is none.
    static std::unique_ptr<DesktopSession> open(Options options, std::string& error);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    void start();
    void shutdown();

    // Called once on the main queue when the X server is gone, whichever
    // connection noticed first.
    void setOnLost(std::function<void()> onLost);

    // What stops Tarvo from working on this desktop, if anything (asked
    // through the route the logic uses).
    Capability capability() { return ax_->capability(); }

    Engine& engine() { return *engine_; }
    WindowSnapper& snapper() { return engine_->snapper(); }
    x11::X11Desktop& desktop() { return *desktop_; }
    Scheduler& scheduler() { return *scheduler_; }
    Defaults& defaults() { return *defaults_; }
    // Present with gestures, once started and until shutdown.
    x11::X11EventTap* tap() { return tap_.get(); }
    x11::TitleBarScrollGuard* titleBarGuard() { return guard_.get(); }

  private:
    DesktopSession() = default;
    void lost();

    // No haptic device exists on an X11 desktop: the setting stays, and has
    // no effect here.
    class NoHaptics final : public Haptics {
      public:
        void performAlignmentTick() override {}
    };

    std::string display_;
    bool wantsGuard_ = true;
    std::function<void()> onLost_;
    bool lostReported_ = false;
    bool shutDown_ = false;
    std::unique_ptr<QtScheduler> ownScheduler_;
    Scheduler* scheduler_ = nullptr;
    std::unique_ptr<x11::XConnection> x_;
    std::unique_ptr<x11::X11Desktop> desktop_;
    Accessibility* ax_ = nullptr;
    std::unique_ptr<QSettingsDefaults> ownDefaults_;
    Defaults* defaults_ = nullptr;
    std::unique_ptr<x11::X11EventTap> tap_;
    std::unique_ptr<x11::TitleBarScrollGuard> guard_;
    NoHaptics haptics_;
    std::unique_ptr<Engine> engine_;
    Lifetime life_;
};

}  // namespace tarvo
