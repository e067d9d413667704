// Torque models, the impulsive kick and the equation of motion.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "simulation.h"

namespace {

// GoogleTest builds a new fixture object for each test, so changes to model and series stay inside
// one test; the resets do the same for the shared simulation.
class Torques : public ::testing::Test {
protected:
    void SetUp() override { ResetSimulation(); }
    void TearDown() override { ResetSimulation(); }

    // The start-up parameters and codes, without a formula.
    PendulumModel model{PendulumParameters{}, Viscous, Impulsive, nullptr};
    MotionSeries series;
};

struct DampingCase {
    int kind;
    double b;
    double omega;
    double expected;
};

// Each damping kind's value and sign, and the codes that have no torque.
TEST_F(Torques, DampingKindsOpposeTheMotion) {
    // Friction has size b at any speed but 0, so even 1e-300 gives the full -0.5, while drag grows
    // with the square: 0.5 * 3 * 3 = 4.5, against the motion. These products are exact in binary,
    // which allows EXPECT_EQ.
    const DampingCase cases[] = {
        {Viscous, 0.5, -2.0, 1.0},
        {Viscous, 0.5, 3.0, -1.5},
        {Viscous, 0.0, 3.0, 0.0},
        {Friction, 0.5, 2.0, -0.5},
        {Friction, 0.5, -3.0, 0.5},
        {Friction, 0.5, 0.0, 0.0},
        {Friction, 0.5, 1e-300, -0.5},
        {Drag, 0.5, -2.0, 2.0},
        {Drag, 0.5, 3.0, -4.5},
        {Drag, 0.5, 0.0, 0.0},
        {Drag, 0.0, 3.0, 0.0},
        {UserDefined, 0.5, 3.0, 0.0},  // no formula given: no torque
        {0, 0.5, 3.0, 0.0},
        {5, 0.5, 3.0, 0.0},
        {-1, 0.5, 3.0, 0.0},
    };
    for (const DampingCase& c : cases) {
        model.dampingKind = c.kind;
        model.params.b = c.b;
        EXPECT_EQ(DampingTorque(model, 0.3, c.omega, 1.0), c.expected)
            << "kind " << c.kind << " b " << c.b << " omega " << c.omega;
    }
}

TEST_F(Torques, GravityTurnsPositiveAnglesBack) {
    model.params.m = 2.0;
    model.params.R = 1.5;
    // The size is m * g * R = 2 * 9.8 * 1.5 = 29.4, as the sine is 1 at a right angle.
    EXPECT_NEAR(GravityTorque(model, M_PI / 2, 0, 0), -29.4, 1e-12);
    EXPECT_NEAR(GravityTorque(model, -M_PI / 2, 0, 0), 29.4, 1e-12);
    EXPECT_EQ(GravityTorque(model, 0, 5.0, 3.0), 0.0);
}

TEST_F(Torques, SinusoidalDriveHasPeriodT0AndNoneWithoutAPositivePeriod) {
    PendulumParameters& p = model.params;
    p.R = 2.0;
    p.F0 = 3.0;
    p.T0 = 4.0;
    model.drivingKind = Sinusoidal;
    EXPECT_EQ(DrivingTorque(model, 0, 0, 0.0), 0.0);
    // A quarter of the period gives the full F0 * R = 6, three quarters give -6, and t = 5 repeats
    // t = 1 one period later.
    EXPECT_NEAR(DrivingTorque(model, 0, 0, 1.0), 6.0, 1e-12);
    EXPECT_NEAR(DrivingTorque(model, 0, 0, 3.0), -6.0, 1e-12);
    EXPECT_NEAR(DrivingTorque(model, 0, 0, 5.0), 6.0, 1e-12);
    for (double T0 : {0.0, -1.0, -4.0}) {
        p.T0 = T0;
        EXPECT_EQ(DrivingTorque(model, 0, 0, 1.0), 0.0) << "T0 " << T0;
    }
    // The loop above leaves T0 at -4, which gives no torque for any kind; without a valid period
    // the checks below would prove nothing about the kind.
    p.T0 = 4.0;
    for (int kind : {int(Impulsive), 0, 3, -2}) {
        model.drivingKind = kind;
        EXPECT_EQ(DrivingTorque(model, 0, 0, 1.0), 0.0) << "kind " << kind;
    }
}

TEST_F(Torques, NetTorqueAddsGravityDampingAndDrive) {
    PendulumParameters& p = model.params;
    p.b = 0.5;
    p.F0 = 1.0;
    p.T0 = 4.0;
    model.dampingKind = Viscous;
    model.drivingKind = Sinusoidal;
    // At t = 1 the drive is at its peak. The terms -9.8, 0.5 * 2 and 1 rely on start-up values of
    // 1 for m and R.
    EXPECT_NEAR(NetTorque(model, M_PI / 2, -2.0, 1.0), -9.8 + 1.0 + 1.0, 1e-12);
}

// The angular acceleration is the torque over the moment of inertia, g/R for a swing at 90°.
TEST_F(Torques, AccelerationIsTorqueOverMomentOfInertia) {
    PendulumParameters& p = model.params;
    p.m = 1.0;
    p.R = 2.0;
    p.I = MomentOfInertia(p.m, p.R);
    EXPECT_EQ(p.I, 4.0);
    PendulumState d = Derivatives(model, {M_PI / 2, 0.75}, 0);
    EXPECT_EQ(d.theta, 0.75);
    // Gravity gives -19.6, and -19.6 / 4 = -4.9. With omega at 0.75 this also needs a start-up b
    // of 0, or damping would add to the torque.
    EXPECT_NEAR(d.omega, -4.9, 1e-12);
}

struct KickCase {
    const char* name;
    double before;  // omega[i-1]
    double after;   // omega[i] before the kick
    double F0;
    double expected;
};

// s = ((F0*R)*dt)/I = ((2*2)*0.5)/4 = 0.5 for F0 = 2.
TEST_F(Torques, KickAtTheTurningPointOnThePositiveSide) {
    // The kick acts when omega falls from above 0 to 0 or below, and gives -sqrt(omega^2 + s^2).
    // The sign of F0 drops out in the square, so 2 and -2 both turn 0 into -0.5; with s = 0 the
    // -0.3 stays.
    const KickCase cases[] = {
        {"from rest", 0.0, -0.3, 2.0, -0.3},
        {"negative to positive", -1.0, 0.3, 2.0, 0.3},
        {"still positive", 1.0, 0.4, 2.0, 0.4},
        {"still negative", -1.0, -0.4, 2.0, -0.4},
        {"omega exactly 0", 1.0, 0.0, 2.0, -0.5},
        {"omega exactly 0, negative F0", 1.0, 0.0, -2.0, -0.5},
        {"sign change", 1.0, -0.3, 2.0, -std::sqrt(0.09 + 0.25)},
        {"F0 = 0", 1.0, -0.3, 0.0, -0.3},
    };
    PendulumParameters& p = model.params;
    p.R = 2.0;
    p.dt = 0.5;
    p.I = 4.0;
    for (const KickCase& c : cases) {
        p.F0 = c.F0;
        // Both points are set again for each case, because the kick overwrites omega[10] in place.
        series.omega[9] = c.before;
        series.omega[10] = c.after;
        ApplyImpulse(model, series, 10);
        EXPECT_DOUBLE_EQ(series.omega[10], c.expected) << c.name;
        EXPECT_EQ(series.omega[9], c.before) << c.name;
    }
}

}  // namespace
