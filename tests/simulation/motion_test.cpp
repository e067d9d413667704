// The Runge-Kutta run against independent results: time, period, energy, order of accuracy.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "simulation.h"
#include "tests/simulation/run_fixture.h"

namespace {

using Motion = SimulationRun;

// Mean period from the downward zero crossings of theta, each interpolated linearly.
double MeasuredPeriod() {
    const MotionSeries& s = Simulation.series;
    std::vector<double> crossings;
    for (int i = 2; i <= PointsPerRun; i++)
        if (s.theta[i - 1] > 0 && s.theta[i] <= 0) {
            const double f = s.theta[i - 1] / (s.theta[i - 1] - s.theta[i]);
            crossings.push_back(s.t[i - 1] + f * (s.t[i] - s.t[i - 1]));
        }
    if (crossings.size() < 2) return NAN;
    return (crossings.back() - crossings.front()) / double(crossings.size() - 1);
}

// Largest relative departure of E from its first value.
double EnergyDrift() {
    const MotionSeries& s = Simulation.series;
    double drift = 0;
    for (int i = 1; i <= PointsPerRun; i++)
        drift = std::fmax(drift, std::fabs(s.E[i] - s.E[1]) / s.E[1]);
    return drift;
}

TEST_F(Motion, StartUpRunAddsTheTimeStepAndStartsAtTheInitialState) {
    const MotionSeries& s = Simulation.series;
    double t = 0;
    for (int i = 1; i <= PointsPerRun; i++) {
        ASSERT_EQ(s.t[i], t) << "point " << i;
        t += 0.05;
    }
    EXPECT_NEAR(s.t[400], 19.95, 1e-9);
    EXPECT_EQ(s.theta[1], 0.1);
    EXPECT_EQ(s.omega[1], 0.0);
    EXPECT_NEAR(s.E[1], 9.8 * (1 - std::cos(0.1)), 1e-15);
    for (int i = 1; i <= PointsPerRun; i++) EXPECT_LE(std::fabs(s.theta[i]), 0.1 + 1e-9);
}

TEST_F(Motion, SmallSwingsHaveThePendulumPeriod) {
    for (double R : {1.0, 4.0}) {
        Simulation.params.R = R;
        Simulation.params.theta0 = 0.01;
        Run();
        const double expected = TwoPi * std::sqrt(R / StandardGravity);
        EXPECT_NEAR(MeasuredPeriod(), expected, 0.005 * expected) << "R " << R;
    }
}

// Undamped and undriven, the energy is kept up to the integration error, which shrinks
// with the fourth power of the step.
TEST_F(Motion, EnergyIsKeptWithoutDampingOrDrive) {
    for (double m : {1.0, 0.1}) {
        for (double R : {1.0, 2.5}) {
            Simulation.params.m = m;
            Simulation.params.R = R;
            Simulation.params.omega0 = 0.5;
            Simulation.params.dt = 0.05;
            Run();
            EXPECT_LT(EnergyDrift(), 1e-4) << "m " << m << " R " << R;
            Simulation.params.dt = 0.025;
            Run();
            EXPECT_LT(EnergyDrift(), 2e-6) << "m " << m << " R " << R;
        }
    }
}

// Halving dt shrinks the error at a fixed time about 16-fold, with damping and the
// sinusoidal drive acting (the stage times matter for the drive).
TEST_F(Motion, HalvingTheStepShrinksTheErrorSixteenfold) {
    PendulumParameters& p = Simulation.params;
    p.theta0 = 1.0;
    p.b = 0.2;
    p.F0 = 0.5;
    p.T0 = 1.5;
    Simulation.drivingKind = Sinusoidal;

    // A fine reference at t = 9.95 s: 199 * 64 steps of 0.05/64.
    double theta = p.theta0, omega = p.omega0, t = 0;
    const PendulumModel model = CurrentModel();
    for (int k = 0; k < 199 * 64; k++) RungeKutta4Step(model, theta, omega, t, 0.05 / 64);

    p.dt = 0.05;
    Run();
    ASSERT_NEAR(Simulation.series.t[200], 9.95, 1e-9);
    const double coarse =
        std::hypot(Simulation.series.theta[200] - theta, Simulation.series.omega[200] - omega);
    p.dt = 0.025;
    Run();
    ASSERT_NEAR(Simulation.series.t[399], 9.95, 1e-9);
    const double fine =
        std::hypot(Simulation.series.theta[399] - theta, Simulation.series.omega[399] - omega);
    EXPECT_GT(coarse, 1e-9);
    EXPECT_GT(coarse / fine, 12.0);
    EXPECT_LT(coarse / fine, 20.0);
}

TEST_F(Motion, ZeroStepKeepsEveryPointEqual) {
    Simulation.params.dt = 0;
    Simulation.params.omega0 = 0.3;
    Run();
    const MotionSeries& s = Simulation.series;
    for (int i = 2; i <= PointsPerRun; i++) {
        EXPECT_EQ(s.t[i], 0.0);
        EXPECT_EQ(s.theta[i], s.theta[1]);
        EXPECT_EQ(s.omega[i], s.omega[1]);
        EXPECT_EQ(s.E[i], s.E[1]);
    }
}

// Started at rest, the swing backwards in time mirrors the swing forwards.
TEST_F(Motion, NegativeStepRunsTimeBackwards) {
    MotionSeries forwards = Simulation.series;
    Simulation.params.dt = -0.05;
    Run();
    const MotionSeries& s = Simulation.series;
    for (int i = 2; i <= PointsPerRun; i++) {
        EXPECT_LT(s.t[i], s.t[i - 1]);
        EXPECT_NEAR(s.theta[i], forwards.theta[i], 1e-12);
        EXPECT_NEAR(s.omega[i], -forwards.omega[i], 1e-12);
    }
    EXPECT_NEAR(s.t[400], -19.95, 1e-9);
}

TEST_F(Motion, AtRestInTheLowestPointNothingMovesButTime) {
    Simulation.params.theta0 = 0;
    Run();
    const MotionSeries& s = Simulation.series;
    for (int i = 1; i <= PointsPerRun; i++) {
        EXPECT_EQ(s.theta[i], 0.0);
        EXPECT_EQ(s.omega[i], 0.0);
        EXPECT_EQ(s.E[i], 0.0);
    }
    EXPECT_GT(s.t[400], 19.9);
}

// The kinetic energy uses the moment of inertia at every point, so E has no step
// between points 1 and 2 when R is not 1 m.
TEST_F(Motion, KineticEnergyUsesTheMomentOfInertiaThroughout) {
    Simulation.params.R = 2.0;
    Simulation.params.omega0 = 0.5;
    Run();
    const MotionSeries& s = Simulation.series;
    EXPECT_DOUBLE_EQ(s.KE[1], 0.5 * 4.0 * 0.25);
    EXPECT_DOUBLE_EQ(s.angularMomentum[1], 4.0 * 0.5);
    EXPECT_NEAR(s.E[2], s.E[1], 1e-6 * s.E[1]);
    EXPECT_DOUBLE_EQ(s.KE[2], 0.5 * 4.0 * s.omega[2] * s.omega[2]);
}

// The first kick comes at the first turning point on the positive side, after one
// swing to the negative side; its point keeps the energies from before the kick, and
// the next step starts from the kicked angular velocity.
TEST_F(Motion, ImpulsiveKickKeepsPreKickEnergiesAtItsPoint) {
    Simulation.params.F0 = 1.0;
    Run();
    const MotionSeries& s = Simulation.series;
    int kick = 0;
    for (int i = 2; i <= PointsPerRun && !kick; i++)
        if (s.angularMomentum[i] != s.omega[i]) kick = i;  // I = 1
    ASSERT_GT(kick, 0);
    EXPECT_NEAR(s.t[kick], 2.0, 0.1);
    bool swungNegative = false;
    for (int i = 1; i < kick; i++) swungNegative = swungNegative || s.theta[i] < -0.09;
    EXPECT_TRUE(swungNegative);

    const double preKick = s.angularMomentum[kick];
    EXPECT_GT(s.omega[kick - 1], 0.0);
    EXPECT_LE(preKick, 0.0);
    EXPECT_DOUBLE_EQ(s.omega[kick], -std::sqrt(preKick * preKick + 0.05 * 0.05));
    EXPECT_DOUBLE_EQ(s.KE[kick], 0.5 * preKick * preKick);
    EXPECT_DOUBLE_EQ(s.E[kick], s.KE[kick] + s.PE[kick]);

    double theta = s.theta[kick], omega = s.omega[kick], t = s.t[kick];
    RungeKutta4Step(CurrentModel(), theta, omega, t, 0.05);
    EXPECT_EQ(s.theta[kick + 1], theta);
    EXPECT_EQ(s.omega[kick + 1], omega);
    EXPECT_GT(s.E[kick + 1], s.E[kick - 1]);
}

TEST_F(Motion, NoDriveForceMeansTheImpulsiveRunEqualsTheUndrivenOne) {
    MotionSeries impulsive = Simulation.series;
    Simulation.drivingKind = Sinusoidal;  // F0 = 0: no torque either
    Run();
    for (int i = 1; i <= PointsPerRun; i++) {
        EXPECT_EQ(Simulation.series.theta[i], impulsive.theta[i]);
        EXPECT_EQ(Simulation.series.E[i], impulsive.E[i]);
    }
}

TEST_F(Motion, RecomputingTheMotionKeepsTheFirstPoint) {
    MotionSeries s = LastRun();
    PendulumModel model = CurrentModel();
    model.params.theta0 = 0.7;  // not copied into point 1 by ComputeMotion
    model.dampingKind = Drag;
    model.params.b = 0.4;
    ComputeMotion(model, s);
    EXPECT_EQ(s.theta[1], 0.1);
    EXPECT_LT(s.E[400], 0.5 * s.E[1]);
}

TEST_F(Motion, PointFourHundredAndOneIsNeverWritten) {
    MotionSeries s;
    CurveArray* all[] = {&s.t, &s.theta, &s.omega, &s.angularMomentum, &s.PE, &s.KE, &s.E};
    for (CurveArray* c : all) (*c)[401] = 123.0;
    PendulumModel model = CurrentModel();
    model.params.F0 = 2.0;
    ComputeFirstPoint(model, s);
    ComputeMotion(model, s);
    ComputePoint(model, s, 401);
    ApplyImpulse(model, s, 401);
    for (CurveArray* c : all) EXPECT_EQ((*c)[401], 123.0);
}

}  // namespace
