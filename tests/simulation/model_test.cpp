// A run as a function of a model: the same numbers as the program's run, nothing written
// to the program's state, the formula travelling with the model, and the start-up values.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "simulation.h"
#include "tests/simulation/run_fixture.h"

namespace {

using Model = SimulationRun;

bool SameSeries(const MotionSeries& a, const MotionSeries& b) {
    return std::memcmp(&a, &b, sizeof(MotionSeries)) == 0;
}

struct ProgramRun {
    const char* name;
    int dampingKind;
    int drivingKind;
    double b, F0, omega0;
};

// Kicks, the sinusoidal drive, drag and the user's formula all come out bit for bit.
TEST_F(Model, RunOfTheCurrentModelIsTheProgramsRunBitForBit) {
    std::string error;
    ASSERT_TRUE(SetUserDamping("-b*omega^3", error)) << error;
    const ProgramRun cases[] = {
        {"start-up", Viscous, Impulsive, 0, 0, 0},
        {"kicked", Viscous, Impulsive, 0.1, 1.5, 0.3},
        {"sinusoidal drag", Drag, Sinusoidal, 0.4, 2.0, -1.0},
        {"friction", Friction, Impulsive, 0.2, 0.5, 2.0},
        {"formula", UserDefined, Sinusoidal, 0.3, 1.0, 1.5},
    };
    for (const ProgramRun& c : cases) {
        Simulation.dampingKind = static_cast<int16_t>(c.dampingKind);
        Simulation.drivingKind = static_cast<int16_t>(c.drivingKind);
        Simulation.params.b = c.b;
        Simulation.params.F0 = c.F0;
        Simulation.params.omega0 = c.omega0;
        Run();
        EXPECT_TRUE(SameSeries(ComputeRun(CurrentModel()), Simulation.series)) << c.name;
    }
}

TEST_F(Model, RunOfAModelLeavesTheProgramStateAlone) {
    const SimulationState before = Simulation;
    PendulumModel model = CurrentModel();
    model.params.omega0 = 2.0;
    model.params.F0 = 3.0;
    model.drivingKind = Sinusoidal;
    const MotionSeries series = ComputeRun(model);
    EXPECT_FALSE(SameSeries(series, before.series));
    EXPECT_EQ(series.omega[1], 2.0);
    EXPECT_TRUE(SameSeries(Simulation.series, before.series));
    EXPECT_EQ(std::memcmp(&Simulation.params, &before.params, sizeof before.params), 0);
    EXPECT_EQ(Simulation.drivingKind, Impulsive);
}

// A model without the formula has no torque for kind 4, whatever the program has set.
TEST_F(Model, UserFormulaTravelsWithTheModel) {
    PendulumModel without = CurrentModel();
    without.dampingKind = UserDefined;
    std::string error;
    ASSERT_TRUE(SetUserDamping("-5*omega", error)) << error;
    PendulumModel with = CurrentModel();
    with.dampingKind = UserDefined;
    EXPECT_EQ(DampingTorque(with, 0, 1.0, 0), -5.0);
    EXPECT_EQ(DampingTorque(without, 0, 1.0, 0), 0.0);
}

// Every parameter and code back at its start-up value and a fresh run; the formula stays,
// since the command line sets it before start-up.
TEST_F(Model, DefaultParametersAreTheStartUpValues) {
    std::string error;
    ASSERT_TRUE(SetUserDamping("-b*omega", error)) << error;
    Simulation.params = {2, 3, 5, 7, 11, 13, 0.5, 0.25, 17};
    Simulation.dampingKind = Drag;
    Simulation.drivingKind = Sinusoidal;
    Simulation.timeDelay = 40;
    Simulation.graphPage = 2;
    Run();
    SetDefaultParameters();
    const PendulumParameters& p = Simulation.params;
    const double expected[] = {1.0, 1.0, 0.0, 0.05, 0.0, 2.0, 0.1, 0.0, 1.0};
    const double actual[] = {p.m, p.R, p.b, p.dt, p.F0, p.T0, p.theta0, p.omega0, p.I};
    for (int k = 0; k < 9; k++) EXPECT_EQ(actual[k], expected[k]) << "field " << k;
    EXPECT_EQ(Simulation.dampingKind, Viscous);
    EXPECT_EQ(Simulation.drivingKind, Impulsive);
    EXPECT_EQ(Simulation.timeDelay, 5);
    EXPECT_EQ(Simulation.graphPage, 1);
    EXPECT_EQ(Simulation.series.theta[1], 0.1);
    EXPECT_EQ(Simulation.series.t[2], 0.05);
    EXPECT_TRUE(UserDampingDefined());
}

}  // namespace
