// Benchmarks of a whole run: the run itself and the check that tries it first.

#include <benchmark/benchmark.h>

#include <string>

#include "simulation.h"

// Points 2 to 400 with the start-up parameters and codes (target: under 50 microseconds).
static void BM_ComputeMotion(benchmark::State& state) {
    ResetSimulation();
    SetDefaultParameters();
    for (auto _ : state) {
        ComputeMotion();
        benchmark::DoNotOptimize(Simulation.series.theta[400]);
    }
}
BENCHMARK(BM_ComputeMotion)->Unit(benchmark::kMicrosecond);

// A whole run with damping and the sinusoidal drive, tried into scratch storage.
static void BM_TryRun(benchmark::State& state) {
    ResetSimulation();
    SetDefaultParameters();
    PendulumParameters candidate;
    candidate.b = 0.2;
    candidate.F0 = 0.5;
    for (auto _ : state) benchmark::DoNotOptimize(TryRun(candidate, Drag, Sinusoidal).ok);
}
BENCHMARK(BM_TryRun)->Unit(benchmark::kMicrosecond);

// The same check with the user's formula evaluated at every stage.
static void BM_TryRunUserFormula(benchmark::State& state) {
    ResetSimulation();
    SetDefaultParameters();
    std::string error;
    SetUserDamping("-b*omega^3", error);
    PendulumParameters candidate;
    candidate.b = 0.2;
    for (auto _ : state) benchmark::DoNotOptimize(TryRun(candidate, UserDefined, Impulsive).ok);
}
BENCHMARK(BM_TryRunUserFormula)->Unit(benchmark::kMicrosecond);
