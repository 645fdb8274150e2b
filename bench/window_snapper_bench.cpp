// Cost of the window-control queries on a busy simulated desktop: 20
// applications with 25 windows each, two displays.
#include <benchmark/benchmark.h>

#include "backends/sim/sim_desktop.h"
#include "backends/sim/sim_session.h"
#include "backends/sim/virtual_scheduler.h"
#include "core/feature.h"
#include "core/memory_defaults.h"
#include "windows/window_snapper.h"

namespace tarvo {
namespace {

struct BusyDesktop {
    BusyDesktop() {
        desktop.setDisplays({{{0, 0, 1440, 900}, {0, 70, 1440, 805}},
                             {{1440, 0, 1920, 1080}, {1440, 0, 1920, 1055}}});
        for (Pid app = 100; app < 120; ++app) {
            desktop.addApp({app, "org.example.App" + std::to_string(app), "App"});
            for (int w = 0; w < 25; ++w) {
                const double offset = 10.0 * w;
                window = desktop.addWindow({.id = std::to_string(app) + "-" + std::to_string(w),
                                            .app = app,
                                            .frame = {offset, 25 + offset, 700, 500}});
            }
        }
        snapper.snap(window, SnapPosition::left, area);
        scheduler.advance(1);
    }

    const Rect area{0, 25, 1440, 805};
    SimSession session{1};
    SimDesktop& desktop = session.desktop;
    VirtualScheduler& scheduler = session.clock;
    MemoryDefaults& defaults = session.defaults;
    WindowSnapper& snapper = session.snapper();
    Element window;
};

BusyDesktop& busy() {
    static BusyDesktop d;
    return d;
}

void BM_snapTarget(benchmark::State& state) {
    auto& d = busy();
    const Rect current = *d.snapper.frameOf(d.window);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            d.snapper.snapTarget(d.window, SnapPosition::left, current, d.area));
    }
}
BENCHMARK(BM_snapTarget);

void BM_freeSide(benchmark::State& state) {
    const Rect area{0, 25, 1440, 875};
    const Rect frame{2, 30, 960, 870};
    for (auto _ : state) {
        benchmark::DoNotOptimize(WindowSnapper::freeSide(frame, area));
    }
}
BENCHMARK(BM_freeSide);

void BM_visibleArea(benchmark::State& state) {
    auto& d = busy();
    const Rect frame{1000, 100, 900, 300};
    for (auto _ : state) benchmark::DoNotOptimize(d.snapper.visibleArea(frame));
}
BENCHMARK(BM_visibleArea);

void BM_allWindows(benchmark::State& state) {
    auto& d = busy();
    std::size_t count = 0;
    for (auto _ : state) {
        auto all = d.snapper.allWindows();
        count = all.size();
        benchmark::DoNotOptimize(all);
    }
    state.counters["windows"] = static_cast<double>(count);
}
BENCHMARK(BM_allWindows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvo
