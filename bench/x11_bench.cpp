// Cost of window control on a real X server with a real window manager.
// Run inside the test desktop:
//   tests/x11/xvfb-session build/default/bench/x11_bench
// Each figure also reports the X requests one operation sends and the round
// trips it waits for. The figures to watch: allWindows30's roundTrips (cold:
// a desktop that has read nothing yet), gather30's time, animationStep's
// requests and roundTrips (replies waited for), placeAndRead_tarvo's time,
// titleBarHit's roundTrips (the look at the desktop and the frame hit: 2).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "assist/snap_assist.h"
#include "assist/snap_preview.h"
#include "backends/sim/recording_log.h"
#include "backends/sim/recording_surfaces.h"
#include "backends/sim/virtual_scheduler.h"
#include "backends/x11/input/x11_event_tap.h"
#include "backends/x11/x11_desktop.h"
#include "core/feature.h"
#include "core/memory_defaults.h"
#include "gestures/swipe_monitor.h"
#include "windows/window_snapper.h"

extern char** environ;

namespace tarvo::x11 {
namespace {

struct Desktop {
    Desktop() {
        std::string error;
        x = XConnection::open(nullptr, error);
        if (!x) return;
        desktop = std::make_unique<X11Desktop>(*x);
        desktop->setOwnPid(0);  // the windows below are this process's own
        Feature::registerDefaults(defaults);
        snapper =
            std::make_unique<WindowSnapper>(*desktop, *desktop, *desktop, scheduler, defaults);
        client = xcb_connect(nullptr, nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(client)).data;
        for (int i = 0; i < 30; ++i) {
            const xcb_window_t w = xcb_generate_id(client);
            xcb_create_window(client, XCB_COPY_FROM_PARENT, w, screen->root,
                              static_cast<std::int16_t>(20 * i),
                              static_cast<std::int16_t>(200 + 10 * i), 400, 300, 0,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
            const std::string title = "bench " + std::to_string(i);
            xcb_icccm_set_wm_name(client, w, XCB_ATOM_STRING, 8,
                                  static_cast<std::uint32_t>(title.size()), title.c_str());
            xcb_icccm_set_wm_class(client, w, 12, "bench\0Bench");
            xcb_map_window(client, w);
            ids.push_back(w);
        }
        xcb_flush(client);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::uint32_t nudge = 0;
        while (std::chrono::steady_clock::now() < deadline && snapper->allWindows().size() < 30) {
            // The window manager may hold map requests until a root property
            // changes.
            xcb_change_property(client, XCB_PROP_MODE_REPLACE, screen->root, XCB_ATOM_CUT_BUFFER0,
                                XCB_ATOM_CARDINAL, 32, 1, &++nudge);
            xcb_flush(client);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        window = *desktop->windowElement(ids.back());
        desktop->raise(window);
        preview =
            std::make_unique<SnapPreview>(*snapper, *desktop, defaults, haptics, previewSurface);
        assist =
            std::make_unique<SnapAssist>(*snapper, *desktop, *desktop, scheduler, pickerSurface);
        tap = std::make_unique<X11EventTap>(scheduler, *desktop);
        monitor = std::make_unique<SwipeMonitor>(*snapper, *desktop, *desktop, *desktop, *tap,
                                                 scheduler, defaults, log, *preview, *assist);
    }
    ~Desktop() {
        if (client) xcb_disconnect(client);
    }

    // Requests sent on our connection by `work`.
    template <typename Work>
    std::uint64_t requests(Work work) {
        const auto before = xcb_no_operation(x->raw()).sequence;
        work();
        return xcb_no_operation(x->raw()).sequence - before - 1;
    }
    // Round trips (waits for a reply after new requests went out) of `work`.
    template <typename Work>
    std::uint64_t roundTrips(Work work) {
        const auto before = x->roundTrips();
        work();
        return x->roundTrips() - before;
    }

    std::unique_ptr<XConnection> x;
    std::unique_ptr<X11Desktop> desktop;
    VirtualScheduler scheduler;
    MemoryDefaults defaults;
    std::unique_ptr<WindowSnapper> snapper;
    xcb_connection_t* client = nullptr;
    std::vector<xcb_window_t> ids;
    Element window;
    RecordingLog log;
    RecordingHaptics haptics;
    RecordingPreviewSurface previewSurface{scheduler};
    RecordingPickerSurface pickerSurface;
    std::unique_ptr<SnapPreview> preview;
    std::unique_ptr<SnapAssist> assist;
    std::unique_ptr<X11EventTap> tap;
    std::unique_ptr<SwipeMonitor> monitor;
};

Desktop& desktop() {
    static Desktop d;
    return d;
}

bool ready(benchmark::State& state) {
    if (desktop().snapper) return true;
    state.SkipWithError("no X display: run inside tests/x11/xvfb-session");
    return false;
}

void BM_frameOf(benchmark::State& state) {
    if (!ready(state)) return;
    auto& d = desktop();
    for (auto _ : state) benchmark::DoNotOptimize(d.snapper->frameOf(d.window));
    state.counters["requests"] = double(d.requests([&] { (void)d.snapper->frameOf(d.window); }));
    state.counters["roundTrips"] =
        double(d.roundTrips([&] { (void)d.snapper->frameOf(d.window); }));
}
BENCHMARK(BM_frameOf)->Unit(benchmark::kMicrosecond);

void BM_allWindows30(benchmark::State& state) {
    if (!ready(state)) return;
    auto& d = desktop();
    std::size_t n = 0;
    for (auto _ : state) n = d.snapper->allWindows().size();
    state.counters["windows"] = double(n);
    state.counters["requests"] = double(d.requests([&] { (void)d.snapper->allWindows(); }));
    state.counters["roundTrips"] = double(d.roundTrips([&] { (void)d.snapper->allWindows(); }));
    // The same list read by a desktop that has kept nothing yet.
    std::string error;
    auto cold = XConnection::open(nullptr, error);
    if (!cold) return;
    X11Desktop fresh(*cold, DesktopEntries{});
    fresh.setOwnPid(0);
    WindowSnapper freshSnapper(fresh, fresh, fresh, d.scheduler, d.defaults);
    const auto before = cold->roundTrips();
    (void)freshSnapper.allWindows();
    state.counters["coldRoundTrips"] = double(cold->roundTrips() - before);
}
BENCHMARK(BM_allWindows30)->Unit(benchmark::kMillisecond);

// What Snap Assist reads before it can show the other windows: the list and
// the titles of the ones it offers.
void BM_gather30(benchmark::State& state) {
    if (!ready(state)) return;
    auto& d = desktop();
    std::size_t n = 0;
    for (auto _ : state) n = SnapAssist::gather(*d.snapper, *d.desktop, d.window).size();
    state.counters["items"] = double(n);
    state.counters["requests"] =
        double(d.requests([&] { (void)SnapAssist::gather(*d.snapper, *d.desktop, d.window); }));
    state.counters["roundTrips"] =
        double(d.roundTrips([&] { (void)SnapAssist::gather(*d.snapper, *d.desktop, d.window); }));
}
BENCHMARK(BM_gather30)->Unit(benchmark::kMillisecond);

// One step of a move's animation: what it sends and whether it waits.
void BM_animationStep(benchmark::State& state) {
    if (!ready(state)) return;
    auto& d = desktop();
    const Rect a{100, 100, 500, 400};
    const Rect b{400, 150, 600, 450};
    std::uint64_t steps = 0;
    std::uint64_t sent = 0;
    std::uint64_t waits = 0;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!d.snapper->isAnimating()) {
            d.snapper->animate({{d.window, (i % 2) ? b : a, (i % 2) ? a : b}},
                               WindowSnapper::moveDuration, nullptr);
            ++i;
        }
        state.ResumeTiming();
        const auto roundTripsBefore = d.x->roundTrips();
        const auto r = d.requests([&] { d.scheduler.advance(WindowSnapper::tickInterval); });
        if (d.snapper->isAnimating()) {
            // The last step ends the move and reads where it landed.
            sent += r;
            waits += d.x->roundTrips() - roundTripsBefore;
            ++steps;
        }
    }
    // Steps come faster here than at 60 a second; the window manager
    // catches up before the next benchmark reads.
    (void)d.snapper->frameOf(d.window);
    if (steps == 0) return;
    state.counters["requests"] = double(sent) / double(steps);
    state.counters["roundTrips"] = double(waits) / double(steps);
}
// Two moves' worth of steps: more would only pile up at the window manager.
BENCHMARK(BM_animationStep)->Unit(benchmark::kMicrosecond)->Iterations(24);

void BM_windowAt(benchmark::State& state) {
    if (!ready(state)) return;
    auto& d = desktop();
    const Rect f = *d.snapper->frameOf(d.window);
    const Point p{f.midX(), f.minY() + 5};
    for (auto _ : state) benchmark::DoNotOptimize(d.snapper->windowAt(p));
    state.counters["requests"] = double(d.requests([&] { (void)d.snapper->windowAt(p); }));
}
BENCHMARK(BM_windowAt)->Unit(benchmark::kMicrosecond);

// The test at the start of every swipe and pinch: is the pointer on the
// title bar of the focused window of the frontmost application?
void BM_titleBarHit(benchmark::State& state) {
    if (!ready(state)) return;
    auto& d = desktop();
    const Rect f = *d.snapper->frameOf(d.window);
    const Point p{f.midX(), f.minY() + 5};
    // The window manager focuses the raised window in its own time; a
    // benchmark run alone gets here before it has.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!d.monitor->titleBarHit(p) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!d.monitor->titleBarHit(p)) {
        state.SkipWithError("the bench window is not the focused one");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(d.monitor->titleBarHit(p));
    state.counters["requests"] = double(d.requests([&] { (void)d.monitor->titleBarHit(p); }));
    state.counters["roundTrips"] = double(d.roundTrips([&] { (void)d.monitor->titleBarHit(p); }));
}
BENCHMARK(BM_titleBarHit)->Unit(benchmark::kMicrosecond);

// One placement through our path: the three writes and the read that waits
// for the window manager to apply them.
void BM_placeAndRead_tarvo(benchmark::State& state) {
    if (!ready(state)) return;
    auto& d = desktop();
    int i = 0;
    for (auto _ : state) {
        const Rect target{double(100 + (i++ % 2) * 300), 100, 500, 400};
        d.snapper->setFrame(target, d.window);
        benchmark::DoNotOptimize(d.snapper->frameOf(d.window));
    }
    state.counters["roundTrips"] = double(d.roundTrips([&] {
        d.snapper->setFrame({100, 100, 500, 400}, d.window);
        (void)d.snapper->frameOf(d.window);
    }));
}
BENCHMARK(BM_placeAndRead_tarvo)->Unit(benchmark::kMillisecond);

// A whole snap with its animation run as fast as time allows.
void BM_snapAnimated_tarvo(benchmark::State& state) {
    if (!ready(state)) return;
    auto& d = desktop();
    int i = 0;
    for (auto _ : state) {
        d.snapper->snap(d.window, (i++ % 2) ? SnapPosition::left : SnapPosition::right);
        d.scheduler.advance(1);
        benchmark::DoNotOptimize(d.snapper->frameOf(d.window));
    }
}
BENCHMARK(BM_snapAnimated_tarvo)->Unit(benchmark::kMillisecond);

void run(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) == 0) {
        waitpid(pid, nullptr, 0);
    }
}

// What users script today, for comparison: one process per placement.
void BM_placeAndRead_wmctrl(benchmark::State& state) {
    if (!ready(state)) return;
    auto& d = desktop();
    const std::string id = std::to_string(d.window.id);
    int i = 0;
    for (auto _ : state) {
        const std::string x = std::to_string(100 + (i++ % 2) * 300);
        run({"wmctrl", "-i", "-r", id, "-e", "0," + x + ",100,500,400"});
        benchmark::DoNotOptimize(d.snapper->frameOf(d.window));
    }
}
BENCHMARK(BM_placeAndRead_wmctrl)->Unit(benchmark::kMillisecond);

void BM_placeAndRead_xdotool(benchmark::State& state) {
    if (!ready(state)) return;
    auto& d = desktop();
    const std::string id = std::to_string(d.window.id);
    int i = 0;
    for (auto _ : state) {
        const std::string x = std::to_string(100 + (i++ % 2) * 300);
        run({"xdotool", "windowsize", id, "500", "400", "windowmove", id, x, "100"});
        benchmark::DoNotOptimize(d.snapper->frameOf(d.window));
    }
}
BENCHMARK(BM_placeAndRead_xdotool)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo::x11
