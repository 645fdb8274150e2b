// The scroll phaser: its cost per event, and the study behind its gaps.
//
//   build/default/bench/scroll_phaser_bench
//   build/default/bench/scroll_phaser_bench --benchmark_filter=Gap
//
// The gap study plays simulated touchpad streams (x11/input/touchpad_stream.h)
// through the phaser on virtual time and reports, in percent of 2000 streams
// each: straight strokes split in two, strokes that turn back split at the
// turn, and quickly repeated swipes not seen as two. The silence figures
// (milliseconds) are what the gaps have to be measured against.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "backends/sim/virtual_scheduler.h"
#include "backends/x11/input/scroll_phaser.h"
#include "x11/input/touchpad_stream.h"

namespace tarvo::x11 {
namespace {

constexpr int streams = 2000;

// A touchpad delta every 10 ms: every call is a changed event and re-arms
// the end timer, and the stale timers of earlier deltas run and retire.
void BM_ScrollPhaserTouchpadDelta(benchmark::State& state) {
    VirtualScheduler scheduler;
    std::size_t delivered = 0;
    ScrollPhaser phaser(scheduler, [&delivered](const TapEvent&) { ++delivered; });
    ScrollSample sample;
    sample.vertical = 3.5;
    sample.verticalIncrement = 15;
    sample.touchpad = true;
    for (auto _ : state) {
        scheduler.advance(0.01);
        phaser.feed(sample);
    }
    benchmark::DoNotOptimize(delivered);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScrollPhaserTouchpadDelta);

// Wheel clicks pass through without a timer.
void BM_ScrollPhaserWheelClick(benchmark::State& state) {
    VirtualScheduler scheduler;
    std::size_t delivered = 0;
    ScrollPhaser phaser(scheduler, [&delivered](const TapEvent&) { ++delivered; });
    ScrollSample sample;
    sample.vertical = 1;
    sample.verticalIncrement = 1;
    for (auto _ : state) phaser.feed(sample);
    benchmark::DoNotOptimize(delivered);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScrollPhaserWheelClick);

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto i = std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()));
    return values[i];
}

// Silences inside strokes and between repeated swipes, in milliseconds.
void BM_GapStudySilences(benchmark::State& state) {
    std::vector<double> straight, turning, between;
    for (auto _ : state) {
        straight.clear();
        turning.clear();
        between.clear();
        for (int seed = 1; seed <= streams; ++seed) {
            straight.push_back(simulated::straightStroke(seed).longestSilence() * 1000);
            turning.push_back(simulated::turningStroke(seed).longestSilence() * 1000);
            std::size_t split = 0;
            const auto repeated = simulated::repeatedSwipes(seed, &split);
            const auto& d = repeated.deltas();
            if (split > 0 && split < d.size()) {
                between.push_back((d[split].time - d[split - 1].time) * 1000);
            }
        }
    }
    state.counters["straightP99.9"] = percentile(straight, 0.999);
    state.counters["straightMax"] = percentile(straight, 1);
    state.counters["turnP99"] = percentile(turning, 0.99);
    state.counters["turnP99.9"] = percentile(turning, 0.999);
    state.counters["turnMax"] = percentile(turning, 1);
    state.counters["repeatMin"] = percentile(between, 0);
    state.counters["repeatP1"] = percentile(between, 0.01);
}
BENCHMARK(BM_GapStudySilences)->Iterations(1)->Unit(benchmark::kMillisecond);

// Outcomes for an end gap and a begin gap, both in milliseconds; a begin
// gap of 0 lets any delta after an end begin a stroke.
void BM_GapStudy(benchmark::State& state) {
    const ScrollPhaser::Gaps gaps{static_cast<double>(state.range(1)) / 1000,
                                  static_cast<double>(state.range(0)) / 1000};
    int straightSplit = 0, turnSplit = 0, repeatsMissed = 0;
    for (auto _ : state) {
        straightSplit = turnSplit = repeatsMissed = 0;
        for (int seed = 1; seed <= streams; ++seed) {
            if (!simulated::seenAsOne(
                    simulated::play(simulated::straightStroke(seed).deltas(), gaps))) {
                ++straightSplit;
            }
            if (!simulated::seenAsOne(
                    simulated::play(simulated::turningStroke(seed).deltas(), gaps))) {
                ++turnSplit;
            }
            const auto twice = simulated::play(simulated::repeatedSwipes(seed).deltas(), gaps);
            if (twice.began != 2 || twice.ended != 2) ++repeatsMissed;
        }
    }
    state.counters["endMs"] = static_cast<double>(state.range(0));
    state.counters["beginMs"] = static_cast<double>(state.range(1));
    state.counters["straightSplit%"] = 100.0 * straightSplit / streams;
    state.counters["turnSplit%"] = 100.0 * turnSplit / streams;
    state.counters["repeatMissed%"] = 100.0 * repeatsMissed / streams;
}
BENCHMARK(BM_GapStudy)
    ->ArgsProduct({{50, 80, 100, 120, 150}, {0}})
    ->Args({120, 150})
    ->Args({120, 200})
    ->Args({150, 200})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo::x11
