// A run as a function of a model: nothing written to the program's state, the formula
// travelling with the model, and the start-up values.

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

// The formula's numbers are read in muParser's own locale, with a decimal point.
TEST_F(Model, FormulaNumbersTakeADecimalPoint) {
    std::string error;
    ASSERT_TRUE(SetUserDamping("-0.25*omega + 1.5e-1", error)) << error;
    PendulumModel model = CurrentModel();
    model.dampingKind = UserDefined;
    EXPECT_DOUBLE_EQ(DampingTorque(model, 0, 2.0, 0), -0.35);
}

// Every parameter and code back at its start-up value and a fresh run; the formula stays,
// since the command line sets it before start-up.
TEST_F(Model, DefaultParametersAreTheStartUpValues) {
    std::string error;
    ASSERT_TRUE(SetUserDamping("-b*omega", error)) << error;
    Simulation.params = {2, 3, 5, 7, 11, 13, 0.5, 0.25, 17};
    Simulation.dampingKind = Drag;
    Simulation.drivingKind = Sinusoidal;
    Run();
    SetDefaultParameters();
    const PendulumParameters& p = Simulation.params;
    const double expected[] = {1.0, 1.0, 0.0, 0.05, 0.0, 2.0, 0.1, 0.0, 1.0};
    const double actual[] = {p.m, p.R, p.b, p.dt, p.F0, p.T0, p.theta0, p.omega0, p.I};
    for (int k = 0; k < 9; k++) EXPECT_EQ(actual[k], expected[k]) << "field " << k;
    EXPECT_EQ(Simulation.dampingKind, Viscous);
    EXPECT_EQ(Simulation.drivingKind, Impulsive);
    EXPECT_EQ(Simulation.series.theta[1], 0.1);
    EXPECT_EQ(Simulation.series.t[2], 0.05);
    EXPECT_TRUE(UserDampingDefined());
}

}  // namespace
