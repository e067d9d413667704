// Benchmarks of the long runs: the sweep of 1,000 values of F0, (100 + 100) periods of 200
// steps each, on one thread and on every hardware thread, and the section at its defaults.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <thread>

#include "long_run.h"

namespace {

constexpr int SweepValues = 1000;
constexpr int SweepPeriods = 100;  // transient, and as many plotted
constexpr double ValueSteps = double(SweepValues) * 2 * SweepPeriods * 200;

// The textbook set-up with T0 = 200 dt.
PendulumModel BenchModel() {
    PendulumModel model{};
    model.params.m = 1;
    model.params.R = 9.8;
    model.params.b = 48.02;
    model.params.T0 = 9.4;
    model.params.dt = 0.047;
    model.params.I = MomentOfInertia(1, 9.8);
    model.dampingKind = Viscous;
    model.drivingKind = Sinusoidal;
    return model;
}

SweepRequest BenchSweep(int values) {
    SweepRequest request;
    request.from = 8.8;
    request.to = 14.7;
    request.count = values;
    request.transient = SweepPeriods;
    request.plotted = SweepPeriods;
    return request;
}

int HardwareThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

void RunToEnd(LongRunHandle job) {
    while (!AdvanceLongRun(*job, 100)) {}
    benchmark::DoNotOptimize(LongRunColumnAt(*job, 0).samples.data());
}

// The time per value and step is the figure NumPy's peer is compared with (bench/sweep.sh).
void BM_Sweep(benchmark::State& state) {
    const int threads = state.range(0) == 0 ? HardwareThreads() : int(state.range(0));
    const int values = int(state.range(1));
    for (auto _ : state) RunToEnd(StartSweep(BenchModel(), BenchSweep(values), threads));
    const double steps = ValueSteps * values / SweepValues;
    state.counters["value_step_ns"] = benchmark::Counter(
        steps * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// threads 0: every hardware thread. The whole table is docs/performance.md's.
BENCHMARK(BM_Sweep)
    ->ArgNames({"threads", "values"})
    ->ArgsProduct({{1, 2, 4, 8, 0}, {100, 500, SweepValues, 2000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The section of the classic chaotic case at its defaults, 100 + 2,000 periods.
void BM_Section(benchmark::State& state) {
    PendulumModel model = BenchModel();
    model.params.T0 = 9.425;
    model.params.F0 = 14.7;
    for (auto _ : state)
        RunToEnd(StartSection(model, DefaultTransientPeriods, DefaultSectionPeriods, 1));
}
BENCHMARK(BM_Section)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
