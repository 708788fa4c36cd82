// The range of one project's effort from its technique's history: calibrating the
// productivity and taking P10, P50 and P90 from the ratios of 5, 1,000 and 100,000
// completed projects (the goal is under 20 ms a project). Run:
// build/bench/veltrano_bench --benchmark_filter=History
#include "estimation/history/calibration.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void HistoryRange(benchmark::State& state)
{
    QList<history::SizedActual> projects;
    QList<double> ratios;
    for (int i = 0; i < state.range(0); ++i) {
        // Spread deterministically between 0.5 and 2 person-days per unit.
        const double ratio = std::exp(std::sin(double(i)) * std::log(2.0));
        projects << history::SizedActual{100.0 + i % 50, ratio * (100.0 + i % 50)};
        ratios << ratio;
    }
    for (auto _ : state) {
        const history::Calibration c = history::calibrateProductivity(projects);
        benchmark::DoNotOptimize(history::rangeFromHistory(120 * c.value.value_or(1), ratios));
    }
}
BENCHMARK(HistoryRange)->Arg(5)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
