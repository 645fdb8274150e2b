#pragma once

#include <functional>
#include <optional>

#include "backends/sim/recording_log.h"
#include "backends/sim/recording_surfaces.h"
#include "backends/sim/sim_desktop.h"
#include "backends/sim/sim_event_tap.h"
#include "backends/sim/virtual_scheduler.h"
#include "core/memory_defaults.h"
#include "engine/engine.h"

namespace tarvo {

// The simulated world's composition root: a simulated desktop, virtual time,
// settings in memory, recording doubles for everything the logic shows or
// says, and the engine over them. Replay, the logic tests, the benchmarks and
// the fuzz target build their object graph through it, so they all run the
// logic wired exactly alike.
//
// The parts are public: tests and the replay tool drive the desktop, the
// clock and the tap, and read what was recorded.
class SimSession {
  public:
    struct Options {
        // This program's own process on the simulated desktop.
        Pid ownPid = 1;
        // Another scheduler than the session's virtual one (a test that runs
        // background work on real threads); it must outlive the session.
        Scheduler* scheduler = nullptr;
        // What the logic reads the desktop through instead of the desktop
        // itself (a test's wrapper that counts or holds up reads); what it
        // returns must outlive the session.
        std::function<Accessibility&(SimDesktop&)> routeAx;
        // Where the log and the feedback go instead of the recorders.
        Log* log = nullptr;
        Haptics* haptics = nullptr;
        // Whom the recognisers talk to instead of the engine's own preview
        // and Snap Assist (see GestureParts).
        std::function<PreviewController&(SnapPreview&)> routePreview;
        std::function<AssistController&(SnapAssist&)> routeAssist;
    };

    SimSession() : SimSession(Options{}) {}
    explicit SimSession(Pid ownPid) : SimSession(ownOptions(ownPid)) {}
    explicit SimSession(Options options);
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    // The tap goes first, so no event reaches the logic while it goes; then
    // the engine (background work cancelled or drained, then the logic).
    // The parts stay for inspection. Idempotent.
    void shutdown();

    WindowSnapper& snapper() { return engine_->snapper(); }
    SwipeMonitor& monitor() { return *engine_->monitor(); }
    SnapPreview& preview() { return *engine_->preview(); }
    SnapAssist& assist() { return *engine_->assist(); }
    Engine& engine() { return *engine_; }

    SimDesktop desktop;
    VirtualScheduler clock;
    Scheduler& scheduler;
    MemoryDefaults defaults;
    RecordingLog log;
    RecordingHaptics haptics;
    SimEventTapHost tap{desktop};
    RecordingPreviewSurface previewSurface{scheduler};
    RecordingPickerSurface pickerSurface;

  private:
    static Options ownOptions(Pid ownPid) {
        Options options;
        options.ownPid = ownPid;
        return options;
    }

    std::optional<Engine> engine_;
};

}  // namespace tarvo
