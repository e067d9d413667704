// Benchmarks of a whole run: the run itself and the check that tries it first.

#include <benchmark/benchmark.h>

#include <string>

#include "simulation.h"

// The program's model, with its formula, on candidate parameters and codes.
static PendulumModel Candidate(const PendulumParameters& candidate, int dampingKind,
                               int drivingKind) {
    PendulumModel model = CurrentModel();
    model.params = candidate;
    model.dampingKind = dampingKind;
    model.drivingKind = drivingKind;
    return model;
}

// Points 2 to 400 with the start-up parameters and codes (target: under 50 microseconds).
static void BM_ComputeMotion(benchmark::State& state) {
    ResetSimulation();
    SetDefaultParameters();
    const PendulumModel model = CurrentModel();
    MotionSeries series = LastRun();
    for (auto _ : state) {
        ComputeMotion(model, series);
        benchmark::DoNotOptimize(series.theta[400]);
    }
}
BENCHMARK(BM_ComputeMotion)->Unit(benchmark::kMicrosecond);

// A whole run with damping and the sinusoidal drive, checked into a run of its own.
static void BM_CheckRun(benchmark::State& state) {
    ResetSimulation();
    SetDefaultParameters();
    PendulumParameters candidate;
    candidate.b = 0.2;
    candidate.F0 = 0.5;
    const PendulumModel model = Candidate(candidate, Drag, Sinusoidal);
    for (auto _ : state) benchmark::DoNotOptimize(CheckRun(model).ok);
}
BENCHMARK(BM_CheckRun)->Unit(benchmark::kMicrosecond);

// The same check with the user's formula evaluated at every stage.
static void BM_CheckRunUserFormula(benchmark::State& state) {
    ResetSimulation();
    SetDefaultParameters();
    std::string error;
    SetUserDamping("-b*omega^3", error);
    PendulumParameters candidate;
    candidate.b = 0.2;
    const PendulumModel model = Candidate(candidate, UserDefined, Impulsive);
    for (auto _ : state) benchmark::DoNotOptimize(CheckRun(model).ok);
}
BENCHMARK(BM_CheckRunUserFormula)->Unit(benchmark::kMicrosecond);
