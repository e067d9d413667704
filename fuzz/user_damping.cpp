// user_damping.cpp - fuzzes the --user-damping formula: SetUserDamping must accept it or
// refuse it with a one-line reason, and runs with an accepted formula must be refused or
// stay finite.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "simulation.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
// Parameter sets a user could type: the start-up values, a driven swing, a backwards run, a
// frozen run (dt 0), a heavy long pendulum and extremes that overflow easily.
static const PendulumParameters Candidates[] = {
    PendulumParameters{},
    {0.1, 1.0, 0.5, 0.025, 2.0, 3.0, 1.0, -2.0, 0.1},
    {2.0, 0.5, 1.0, -0.05, 1.0, 0.0, 3.0, 5.0, 0.5},
    {1.0, 1.0, 0.1, 0.0, 0.0, 2.0, 0.1, 0.0, 1.0},
    {50.0, 20.0, 3.0, 0.5, 100.0, 7.0, -1.0, 1.0, 20000.0},
    {1e-300, 1e150, 1e300, 1e10, 1e308, -1e-300, 1e300, -1e300, 1.0},
};

// States at which the torque is asked for directly.
static const PendulumState States[] = {{0.0, 0.0}, {0.1, -2.0}, {-3.0, 1e10}, {1e300, -1e-300}};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Stops the run with a report libFuzzer records as a crash.
static void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "user_damping: %s: %s\n", what, detail.c_str());
    std::abort();
}

// Every point of the run is a finite number.
static bool SeriesFinite(const MotionSeries& s) {
    for (int i = 1; i <= PointsPerRun; ++i)
        for (const CurveArray* c :
             {&s.t, &s.theta, &s.omega, &s.angularMomentum, &s.PE, &s.KE, &s.E})
            if (!std::isfinite((*c)[i])) return false;
    return true;
}

// The program's model with the formula on one parameter set (I derived from its m and R, as
// the screens derive it) and the driving kind.
static PendulumModel Candidate(const PendulumParameters& candidate, int drivingKind) {
    PendulumModel model = CurrentModel();
    model.params = candidate;
    model.params.I = MomentOfInertia(candidate.m, candidate.R);
    model.dampingKind = UserDefined;
    model.drivingKind = drivingKind;
    return model;
}

// Checks a run with the formula on one parameter set; an accepted run is then made the last
// one, exactly as the screens do, and it and the run computed again must hold finite
// numbers only.
static void TryCandidate(const PendulumParameters& candidate, int drivingKind) {
    const PendulumModel model = Candidate(candidate, drivingKind);
    const RunCheck check = CheckRun(model);
    if (!check.ok) {
        if (check.reason.empty() || check.reason.find('\n') != std::string::npos)
            Fail("run refused without a one-line reason", check.reason);
        return;
    }
    SetModel(model, check.run);
    if (!SeriesFinite(LastRun()) || !SeriesFinite(ComputeRun(CurrentModel())))
        Fail("an accepted run is not finite", std::to_string(drivingKind));
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// One input as a formula.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetSimulation();
    const std::string formula(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (!SetUserDamping(formula, error)) {
        if (error.empty() || error.find('\n') != std::string::npos)
            Fail("refused without a one-line reason", error);
        if (UserDampingDefined()) Fail("a refused formula is in use", formula);
        return 0;
    }
    if (!UserDampingDefined()) Fail("an accepted formula is not in use", formula);
    for (const PendulumParameters& candidate : Candidates) {
        TryCandidate(candidate, Impulsive);
        TryCandidate(candidate, Sinusoidal);
    }
    PendulumModel model = CurrentModel();
    model.dampingKind = UserDefined;
    for (const PendulumState& state : States) DampingTorque(model, state.theta, state.omega, 0.5);
    return 0;
}
