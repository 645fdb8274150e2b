#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "assist/controllers.h"
#include "assist/picker_surface.h"
#include "assist/preview_surface.h"
#include "assist/snap_assist.h"
#include "assist/snap_preview.h"
#include "core/defaults.h"
#include "core/scheduler.h"
#include "core/tr.h"
#include "gestures/swipe_monitor.h"
#include "platform/accessibility.h"
#include "platform/displays.h"
#include "platform/event_tap_host.h"
#include "platform/services.h"
#include "platform/workspace.h"
#include "windows/window_snapper.h"

namespace tarvo {

// What every session gives the logic: the desktop it runs on, its time and
// its settings. Each must outlive the engine.
struct DesktopParts {
    Accessibility& ax;
    Workspace& workspace;
    Displays& displays;
    Scheduler& scheduler;
    Defaults& defaults;
};

// What the gestures need besides: the input, the log, the feedback and the
// two surfaces the preview and Snap Assist draw on. Each must outlive the
// engine.
struct GestureParts {
    EventTapHost& tap;
    Log& log;
    Haptics& haptics;
    PreviewSurface& previewSurface;
    PickerSurface& pickerSurface;
    // Whom the recognisers talk to instead of the engine's own preview and
    // Snap Assist (a recording double, or a reporter that passes calls on);
    // unset: the engine's own.
    std::function<PreviewController&(SnapPreview&)> routePreview;
    std::function<AssistController&(SnapAssist&)> routeAssist;
};

// The logic of one session, the same in every world: built in the start
// order, torn down in the reverse one. The real desktop and the simulated one
// each wrap it in a session that owns the parts (DesktopSession,
// SimSession).
//
// Construction is the first part of the start order: the window snapper and,
// with gesture parts, the preview, Snap Assist and the gesture monitor; then
// the setting defaults are registered, before anything reads a setting.
// `start` is the rest: the access request (only once onboarding is done)
// and the tap, retried until the desktop allows it.
//
// `shutdown` (also run by the destructor) expects the session to have
// stopped the input already; it closes the picker, cancels background work
// that has not started and waits for work that is running, then destroys
// the logic, the gesture monitor first and the snapper last. Main queue only.
class Engine {
  public:
    Engine(DesktopParts desktop, std::optional<GestureParts> gestures);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void start();
    void shutdown();

    // The interface language's catalogue; the first thing a session sets up.
    Translator& translator() { return translator_; }
    WindowSnapper& snapper() { return *snapper_; }
    // Present only with gesture parts, and until shutdown.
    SwipeMonitor* monitor() { return monitor_.get(); }
    SnapPreview* preview() { return preview_.get(); }
    SnapAssist* assist() { return assist_.get(); }

  private:
    DesktopParts desktop_;
    Translator translator_;
    std::unique_ptr<WindowSnapper> snapper_;
    std::unique_ptr<SnapPreview> preview_;
    std::unique_ptr<SnapAssist> assist_;
    std::unique_ptr<SwipeMonitor> monitor_;
};

}  // namespace tarvo
