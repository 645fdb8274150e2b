// How checking a scenario grows with its size: the reader must stay linear in
// the number of steps (and so in the bytes of the file), whatever the shape.
//
//   build/default/bench/scenario_reader_bench
//
// The Big-O line Google Benchmark prints for each family should read "N".
#include <benchmark/benchmark.h>

#include <string>

#include "app/replay/scenario.h"

namespace {

const std::string header =
    R"({"displays": [{"frame": [0, 0, 1440, 900], "visible": [0, 25, 1440, 875]}],
        "apps": [{"pid": 100, "windows": [{"id": "w1", "frame": [0, 0, 600, 400]}]}],
        "steps": [)";

// Many small objects in one list: the shape that exposed quadratic checking.
std::string snapSteps(std::int64_t count) {
    std::string text = header;
    for (std::int64_t i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += R"({"snap": "left", "window": "w1"})";
    }
    return text + "]}";
}

// Steps with more fields and a nested list each.
std::string scrollSteps(std::int64_t count) {
    std::string text = header;
    for (std::int64_t i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += R"({"scroll": "changed", "dx": -3, "dy": 1, "location": [100, 12]})";
    }
    return text + "]}";
}

template <std::string (*make)(std::int64_t)>
void BM_CheckScenario(benchmark::State& state) {
    const std::string text = make(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarvo::replay::parseScenario(text));
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

BENCHMARK(BM_CheckScenario<snapSteps>)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_CheckScenario<scrollSteps>)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
