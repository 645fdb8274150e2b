// Cost of the gesture engine on the simulated desktop, wired as the
// composition root wires it (SwipeMonitor, SnapPreview, SnapAssist and
// WindowSnapper, recording surfaces for the panels):
//
//   build/default/bench/gesture_bench
//   build/default/bench/gesture_bench --benchmark_filter=Changed
//
// - a changed scroll event during a swipe, the event the recogniser sees
//   most and the one that sits in the input path of every scroll: each call
//   is timed on its own and p50 / p99 are reported as counters (nanoseconds);
//   the goal is a median under 2 µs. "Steady" keeps the target the same (the
//   usual case: the preview is left alone); "Turning" changes the target at
//   every event (the preview slides and ticks each time).
// - titleBarHit, the hit test at the start of every swipe and pinch, on a
//   title bar and on a window's content.
// - a whole swipe: began, ten changed events, ended, and virtual time run
//   until the snap has settled, so the animation ticks, the move's writes,
//   the Snap Assist gathering and the picker are all included.
//
// The desktop: two displays and 12 applications with 8 windows each, the
// frontmost application's focused window in front.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "assist/snap_assist.h"
#include "assist/snap_preview.h"
#include "backends/sim/recording_log.h"
#include "backends/sim/recording_surfaces.h"
#include "backends/sim/sim_desktop.h"
#include "backends/sim/sim_event_tap.h"
#include "backends/sim/sim_session.h"
#include "backends/sim/virtual_scheduler.h"
#include "core/feature.h"
#include "core/memory_defaults.h"
#include "gestures/swipe_monitor.h"
#include "windows/window_snapper.h"

namespace tarvo {
namespace {

using Clock = std::chrono::steady_clock;

struct GestureRig {
    static constexpr Pid editor = 100;

    GestureRig() {
        desktop.setDisplays({{{0, 0, 1440, 900}, {0, 0, 1440, 875}},
                             {{1440, 0, 1920, 1080}, {1440, 0, 1920, 1055}}});
        for (Pid app = editor; app < editor + 12; ++app) {
            desktop.addApp({app, "org.example.App" + std::to_string(app), "App"});
            for (int w = 0; w < 8; ++w) {
                const double offset = 20.0 * w + 3.0 * (app - editor);
                desktop.addWindow({.id = std::to_string(app) + "-" + std::to_string(w),
                                   .app = app,
                                   .frame = {offset, 40 + offset, 800, 500},
                                   .title = "Document " + std::to_string(w)});
            }
        }
        desktop.addWindow({.id = "focused", .app = editor, .frame = windowFrame});
        window = desktop.windowElement("focused");
        desktop.setFrontmost(editor);
        desktop.setFocusedWindow(editor, "focused");
        desktop.setPointer(titleBar);
        monitor.installTap();
    }

    static TapEvent scroll(std::int64_t phase, double dx = 0, double dy = 0) {
        TapEvent e;
        e.type = TapEventType::scrollWheel;
        e.location = titleBar;
        e.scrollPhase = phase;
        e.scrollingDeltaX = dx;
        e.scrollingDeltaY = dy;
        e.directionInvertedFromDevice = true;
        return e;
    }

    // Puts the window back where it started and forgets its snap, so every
    // swipe starts from the same state.
    void reset() {
        assist.dismiss();
        scheduler.advance(1);
        desktop.moveByUser("focused", windowFrame);
        desktop.setFocusedWindow(editor, "focused");
        desktop.setStackingOrder({"focused"});
        desktop.clearWrites();
        previewSurface.clearCalls();
        pickerSurface.clearCalls();
        log.clear();
    }

    static constexpr Rect windowFrame{200, 150, 700, 500};
    static constexpr Point titleBar{500, 170};
    const Rect area{0, 25, 1440, 875};

    SimSession session{1};
    VirtualScheduler& scheduler = session.clock;
    SimDesktop& desktop = session.desktop;
    MemoryDefaults& defaults = session.defaults;
    RecordingLog& log = session.log;
    RecordingHaptics& haptics = session.haptics;
    SimEventTapHost& host = session.tap;
    RecordingPreviewSurface& previewSurface = session.previewSurface;
    RecordingPickerSurface& pickerSurface = session.pickerSurface;
    SnapAssist& assist = session.assist();
    SwipeMonitor& monitor = session.monitor();
    Element window;
};

double nanoseconds(Clock::duration d) {
    return std::chrono::duration<double, std::nano>(d).count();
}

// p50 and p99 of the samples (nanoseconds) as counters.
void reportPercentiles(benchmark::State& state, std::vector<double>& samples) {
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    const auto at = [&samples](double p) {
        const auto i = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1));
        return samples[i];
    };
    state.counters["p50_ns"] = at(0.50);
    state.counters["p99_ns"] = at(0.99);
    state.counters["max_ns"] = samples.back();
}

// A changed event during a swipe whose target stays the right half: the
// deltas go back and forth by a point around 200 points right.
void BM_HandleChangedSteady(benchmark::State& state) {
    GestureRig e;
    e.monitor.handle(GestureRig::scroll(ScrollPhase::began));
    e.scheduler.runDue();  // the swap-partner search
    e.monitor.handle(GestureRig::scroll(ScrollPhase::changed, 200, 0));
    std::vector<double> samples;
    samples.reserve(1 << 22);
    double step = 1;
    for (auto _ : state) {
        const TapEvent event = GestureRig::scroll(ScrollPhase::changed, step, 0.5 * step);
        const auto start = Clock::now();
        const TapDisposition d = e.monitor.handle(event);
        const auto end = Clock::now();
        benchmark::DoNotOptimize(d);
        step = -step;
        if (samples.size() < samples.capacity()) samples.push_back(nanoseconds(end - start));
    }
    if (!e.monitor.swipe()) state.SkipWithError("the swipe was not taken");
    reportPercentiles(state, samples);
}
BENCHMARK(BM_HandleChangedSteady);

// A changed event that moves the target every time, between the right half
// and the top-right corner: the preview slides and ticks at each event.
void BM_HandleChangedTurning(benchmark::State& state) {
    GestureRig e;
    e.monitor.handle(GestureRig::scroll(ScrollPhase::began));
    e.scheduler.runDue();
    e.monitor.handle(GestureRig::scroll(ScrollPhase::changed, 200, 0));
    std::vector<double> samples;
    samples.reserve(1 << 22);
    double dy = -150;
    std::size_t n = 0;
    for (auto _ : state) {
        const TapEvent event = GestureRig::scroll(ScrollPhase::changed, 0, dy);
        const auto start = Clock::now();
        const TapDisposition d = e.monitor.handle(event);
        const auto end = Clock::now();
        benchmark::DoNotOptimize(d);
        dy = -dy;
        if (samples.size() < samples.capacity()) samples.push_back(nanoseconds(end - start));
        if (++n % 4096 == 0) {
            state.PauseTiming();
            e.previewSurface.clearCalls();
            state.ResumeTiming();
        }
    }
    if (e.haptics.ticks() < static_cast<int>(n / 2)) state.SkipWithError("the target did not turn");
    reportPercentiles(state, samples);
}
BENCHMARK(BM_HandleChangedTurning);

void BM_TitleBarHit(benchmark::State& state) {
    GestureRig e;
    for (auto _ : state) benchmark::DoNotOptimize(e.monitor.titleBarHit(GestureRig::titleBar));
    if (!e.monitor.titleBarHit(GestureRig::titleBar)) state.SkipWithError("no hit");
}
BENCHMARK(BM_TitleBarHit);

// On the window's content: every step of the test but the last passes.
void BM_TitleBarMiss(benchmark::State& state) {
    GestureRig e;
    const Point content{500, 400};
    for (auto _ : state) benchmark::DoNotOptimize(e.monitor.titleBarHit(content));
    if (e.monitor.titleBarHit(content)) state.SkipWithError("unexpected hit");
}
BENCHMARK(BM_TitleBarMiss);

// Began, ten changed events towards the left, ended, then virtual time until
// the snap has settled and the picker is up. Timed per swipe; the reset in
// between is not.
void BM_WholeSwipe(benchmark::State& state) {
    GestureRig e;
    e.defaults.set(Feature(Feature::snapAssist).rawValue(), state.range(0) != 0);
    std::vector<double> samples;
    samples.reserve(1 << 18);
    bool settled = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        e.monitor.handle(GestureRig::scroll(ScrollPhase::began));
        for (int i = 0; i < 10; ++i) {
            e.scheduler.advance(0.008);
            e.monitor.handle(GestureRig::scroll(ScrollPhase::changed, -12, 1));
        }
        e.monitor.handle(GestureRig::scroll(ScrollPhase::ended));
        e.scheduler.advance(WindowSnapper::moveDuration + 0.1);
        const auto end = Clock::now();
        if (samples.size() < samples.capacity()) samples.push_back(nanoseconds(end - start));

        state.PauseTiming();
        settled = settled && e.desktop.frame("focused") == Rect(0, 25, 720, 875) &&
                  e.pickerSurface.isOpen() == (state.range(0) != 0);
        e.reset();
        state.ResumeTiming();
    }
    if (!settled) state.SkipWithError("the swipe did not end in a left-half snap");
    reportPercentiles(state, samples);
}
BENCHMARK(BM_WholeSwipe)->ArgName("snapAssist")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvo
