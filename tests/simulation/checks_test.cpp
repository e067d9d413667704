// The user's damping formula, the checks that refuse runs leaving the range of numbers,
// and the CSV export.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "shortest_number.h"
#include "simulation.h"
#include "tests/simulation/run_fixture.h"

namespace {

using Checks = SimulationRun;

// Compares the bytes of the whole struct, so 0.0 and -0.0 differ, a NaN equals its own copy, and
// array elements outside the points 1 to PointsPerRun count too.
bool SameSeries(const MotionSeries& a, const MotionSeries& b) {
    return std::memcmp(&a, &b, sizeof(MotionSeries)) == 0;
}

// The program's model, with its formula, on candidate parameters (I derived from their m and
// R, as the screens derive it) and codes.
PendulumModel Candidate(const PendulumParameters& candidate, int dampingKind, int drivingKind) {
    // Starting from CurrentModel() carries over the formula in force, which kind 4 needs.
    PendulumModel model = CurrentModel();
    model.params = candidate;
    model.params.I = MomentOfInertia(candidate.m, candidate.R);
    model.dampingKind = dampingKind;
    model.drivingKind = drivingKind;
    return model;
}

TEST_F(Checks, UserFormulaEqualToViscousDampingGivesTheSameRunBitForBit) {
    Simulation.params.b = 0.3;
    Simulation.params.omega0 = 1.2;
    Run();
    MotionSeries viscous = Simulation.series;
    std::string error;
    ASSERT_TRUE(SetUserDamping("-b*omega", error)) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(UserDampingDefined());
    Simulation.dampingKind = UserDefined;
    Run();
    EXPECT_TRUE(SameSeries(Simulation.series, viscous));
}

TEST_F(Checks, UserFormulaSeesStateTimeAndParameters) {
    std::string error;
    // The weights 1, 10 and 100 keep the three state arguments apart, so swapping two of them
    // changes the sum.
    ASSERT_TRUE(SetUserDamping("theta + 10*omega + 100*t + m*R*b*F0*T0*dt*I*g", error)) << error;
    PendulumParameters& p = Simulation.params;
    p = {2, 3, 5, 7, 11, 13, 0, 0, 17, 19};
    Simulation.dampingKind = UserDefined;
    // 0.5 + 2.5 + 400 comes from the state, and the product is 9699690, so the torque is 9700093.
    EXPECT_DOUBLE_EQ(DampingTorque(CurrentModel(), 0.5, 0.25, 4),
                     0.5 + 2.5 + 400 + 2.0 * 3 * 5 * 7 * 11 * 13 * 17 * 19);
}

struct BadFormula {
    const char* formula;
    const char* expected;  // the whole message, or "" where only its form is checked
};

TEST_F(Checks, FormulaThatDoesNotParseIsRefusedWithOneLineAndAPositionFromOne) {
    // Positions count characters from 1: in -b**omega the second star is character 4, and in
    // sin(1,2) the closing parenthesis is character 8.
    const BadFormula cases[] = {
        {"-b**omega", "--user-damping: Unexpected operator \"*\" at position 4"},
        {"x*omega", "--user-damping: Unexpected token \"x\" at position 1"},
        {"foo*omega", "--user-damping: Unexpected token \"foo\" at position 1"},
        {"-b*omega)", "--user-damping: Unexpected parenthesis \")\" at position 9"},
        {"-b*", "--user-damping: Unexpected end of expression at the end of the formula"},
        {"sin(1,2)", "--user-damping: Too many parameters for function \"sin\" at position 8"},
        {"min()",
         "--user-damping: Too few parameters for function \"min\" at the end of the formula"},
        {"omega+(1,2)",
         "--user-damping: Function arguments used without a function at the end of the formula"},
        {"-b*sin(omega", ""},
        {"b omega", ""},
        {"-b*\nomega^", ""},
    };
    for (const BadFormula& c : cases) {
        std::string error;
        EXPECT_FALSE(SetUserDamping(c.formula, error)) << c.formula;
        // No formula has been accepted in this test, so none may be in force after a refusal.
        EXPECT_FALSE(UserDampingDefined()) << c.formula;
        if (*c.expected) {
            EXPECT_EQ(error, c.expected);
        }
        EXPECT_EQ(error.rfind("--user-damping: ", 0), 0u) << error;
        EXPECT_TRUE(error.find(" at position ") != std::string::npos ||
                    error.ends_with(" at the end of the formula"))
            << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(error.find("position"), error.rfind("position")) << "one place: " << error;
        EXPECT_NE(error.back(), '.') << error;
    }
    std::string error;
    EXPECT_FALSE(SetUserDamping("", error));
    EXPECT_EQ(error.rfind("--user-damping: ", 0), 0u) << error;
}

TEST_F(Checks, RefusedFormulaKeepsTheOneInForce) {
    std::string error;
    ASSERT_TRUE(SetUserDamping("-2*omega", error));
    EXPECT_FALSE(SetUserDamping("-2*", error));
    EXPECT_TRUE(UserDampingDefined());
    Simulation.dampingKind = UserDefined;
    // -2 * 1.5 is exactly -3, which shows that the first formula is still evaluated after the
    // failed attempt.
    EXPECT_EQ(DampingTorque(CurrentModel(), 0, 1.5, 0), -3.0);
}

struct RefusedRun {
    const char* name;
    PendulumParameters candidate;
    int dampingKind;
    int drivingKind;
    const char* formula;  // for kind 4
    const char* reason;   // whole reason, or "" for one that only gives the time
    RunFault fault;
    // Compared as a pointer, so it has to be the very entry of RunParameters, not an equal copy;
    // null for a run that leaves the range.
    const RunParameter* zero;  // the parameter at fault for a zero one
};

TEST_F(Checks, RunsThatLeaveTheRangeOfNumbersAreRefused) {
    const PendulumParameters base;
    // Applies a change to a fresh copy of the defaults, so that the cases don't build on one
    // another.
    auto with = [&](auto change) {
        PendulumParameters p = base;
        change(p);
        return p;
    };
    const std::string range = "The motion leaves the range of numbers at t = ";
    // When m and R are both zero, the mass is named. With m = 1e-200 and R = 1e-100 neither is
    // zero, but m * R * R = 1e-400 is below the smallest double and becomes 0, so the fault is
    // LeavesRange. A formula giving NaN or infinity leaves the first point, the initial conditions
    // at t = 0, intact and shows at the second, t = 0.050.
    const RefusedRun cases[] = {
        {"zero mass", with([](auto& p) { p.m = 0; }), 1, 1, "",
         "Mass m must be a number other than 0", ZeroParameter, &RunParameters[0]},
        {"zero mass and length", with([](auto& p) { p.m = 0, p.R = 0; }), 1, 2, "",
         "Mass m must be a number other than 0", ZeroParameter, &RunParameters[0]},
        {"zero length", with([](auto& p) { p.R = 0; }), 3, 2, "",
         "Length R must be a number other than 0", ZeroParameter, &RunParameters[1]},
        {"huge kick", with([](auto& p) { p.F0 = 1e308; }), 1, 1, "", "", LeavesRange, nullptr},
        {"huge step", with([](auto& p) { p.dt = 1e200; }), 1, 1, "", "", LeavesRange, nullptr},
        {"infinite start", with([](auto& p) { p.omega0 = INFINITY; }), 1, 1, "",
         "The motion leaves the range of numbers at t = 0.000 s", LeavesRange, nullptr},
        {"inertia underflows", with([](auto& p) { p.m = 1e-200, p.R = 1e-100; }), 1, 1, "", "",
         LeavesRange, nullptr},
        {"formula gives NaN", base, 4, 1, "sqrt(-1)",
         "The motion leaves the range of numbers at t = 0.050 s", LeavesRange, nullptr},
        {"formula divides by 0", base, 4, 1, "1/0",
         "The motion leaves the range of numbers at t = 0.050 s", LeavesRange, nullptr},
    };
    for (const RefusedRun& c : cases) {
        std::string error;
        // Set before Candidate() is called, because Candidate() takes the formula in force at that
        // moment into the model.
        if (*c.formula) {
            ASSERT_TRUE(SetUserDamping(c.formula, error)) << error;
        }
        RunCheck check = CheckRun(Candidate(c.candidate, c.dampingKind, c.drivingKind));
        EXPECT_FALSE(check.ok) << c.name;
        EXPECT_EQ(check.fault, c.fault) << c.name;
        EXPECT_EQ(check.zero, c.zero) << c.name;
        if (*c.reason) {
            EXPECT_EQ(check.reason, c.reason) << c.name;
        } else {
            EXPECT_EQ(check.reason.rfind(range, 0), 0u) << c.name << ": " << check.reason;
        }
        EXPECT_LE(check.reason.size(), 80u) << c.name;
    }
}

// The kick at the first positive turning point (about 2 s) is where the huge F0 overflows.
TEST_F(Checks, ReasonGivesTheTimeWhereTheRunLeavesTheRange) {
    PendulumParameters p;
    p.F0 = 1e308;
    RunCheck check = CheckRun(Candidate(p, Viscous, Impulsive));
    ASSERT_FALSE(check.ok);
    const std::string prefix = "The motion leaves the range of numbers at t = ";
    ASSERT_EQ(check.reason.rfind(prefix, 0), 0u) << check.reason;
    // strtod stops at the blank before the s, so just the number after the prefix is read.
    const double t = std::strtod(check.reason.c_str() + prefix.size(), nullptr);
    EXPECT_NEAR(t, 2.0, 0.1);
    // The last point in the text is the decimal point; skipping it and three digits has to leave "
    // s", which fixes the time at three decimals.
    const size_t point = check.reason.rfind('.');
    EXPECT_EQ(check.reason.substr(point + 4), " s") << check.reason;
}

TEST_F(Checks, CheckingARunLeavesTheProgramStateAlone) {
    std::string error;
    // With R = 4 the root is 1 and the formula is plain viscous damping, while the default length
    // makes it NaN. One formula thus gives a sound run and a refused one.
    ASSERT_TRUE(SetUserDamping("-b*omega*sqrt(R-3)", error));  // NaN for R < 3
    // A copy of the whole state, compared below after a sound check, a range fault and a zero
    // parameter.
    const SimulationState before = Simulation;
    PendulumParameters longer;
    longer.R = 4;
    longer.b = 0.2;
    EXPECT_TRUE(CheckRun(Candidate(longer, UserDefined, Sinusoidal)).ok);
    EXPECT_FALSE(CheckRun(Candidate(PendulumParameters{}, UserDefined, Sinusoidal)).ok);
    PendulumParameters massless;
    massless.m = 0;
    EXPECT_FALSE(CheckRun(Candidate(massless, Viscous, Impulsive)).ok);
    EXPECT_TRUE(SameSeries(Simulation.series, before.series));
    EXPECT_EQ(std::memcmp(&Simulation.params, &before.params, sizeof before.params), 0);
    EXPECT_EQ(Simulation.dampingKind, before.dampingKind);
    EXPECT_EQ(Simulation.drivingKind, before.drivingKind);
}

// The run that was checked is the model's whole run, ready to become the last run.
TEST_F(Checks, ASoundCheckHoldsTheRunItComputed) {
    PendulumParameters p;
    p.b = 0.3;
    p.omega0 = 1.5;
    const PendulumModel model = Candidate(p, Drag, Sinusoidal);
    const RunCheck check = CheckRun(model);
    ASSERT_TRUE(check.ok) << check.reason;
    EXPECT_TRUE(SameSeries(check.run, ComputeRun(model)));
    SetModel(model, check.run);
    EXPECT_TRUE(SameSeries(LastRun(), check.run));
    EXPECT_EQ(Simulation.params.omega0, 1.5);
    EXPECT_EQ(Simulation.dampingKind, Drag);
    EXPECT_EQ(Simulation.drivingKind, Sinusoidal);
}

// Each number in its shortest text that reads back as the same double: 0.05, not
// 0.050000000000000003.
TEST_F(Checks, CsvHoldsEveryPointExactlyInItsShortestText) {
    Simulation.params.omega0 = 0.3;
    Run();
    std::istringstream in(RunCsvText(LastRun()));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "i,t,theta,omega,angularMomentum,PE,KE,E");
    const MotionSeries& s = Simulation.series;
    int rows = 0;
    while (std::getline(in, line)) {
        rows++;
        double v[8];
        ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", &v[0], &v[1], &v[2],
                              &v[3], &v[4], &v[5], &v[6], &v[7]),
                  8)
            << line;
        // Column 0 is the point's number, which starts at 1 like the array indices used here.
        EXPECT_EQ(v[0], rows);
        const double expected[] = {
            s.t[rows],  s.theta[rows], s.omega[rows], s.angularMomentum[rows],
            s.PE[rows], s.KE[rows],    s.E[rows]};
        std::string shortest = std::to_string(rows);
        for (int k = 0; k < 7; k++) {
            EXPECT_EQ(v[k + 1], expected[k]) << line;
            shortest += "," + ShortestNumberText(expected[k]);
        }
        EXPECT_EQ(line, shortest);
        // Point 2 lies one step of 0.05 after the start. The literal checks the format without
        // relying on ShortestNumberText, which built the text compared above.
        if (rows == 2) {
            EXPECT_EQ(line.substr(0, 7), "2,0.05,");
        }
    }
    EXPECT_EQ(rows, PointsPerRun);
}

// The fewest digits that read back the same number, and no blank for a value without a unit.
TEST_F(Checks, ParameterLineNamesTheValueWithItsUnit) {
    EXPECT_EQ(ParameterLine("m", 0.1, "kg"), "m = 0.1 kg\n");
    // The exponent is printed with two digits, so 1e-7 becomes 1e-07.
    EXPECT_EQ(ParameterLine("R", 1e-7, "m"), "R = 1e-07 m\n");
    EXPECT_EQ(ParameterLine("damping", 4, ""), "damping = 4\n");
}

// Every data field is a parameter of the table that --set takes, and the formula reads every
// parameter of a run except the initial conditions.
TEST(ParameterTable, DataFieldsAreTheTableRowsInOrder) {
    const char* fields[] = {"m", "R", "b", "dt", "F0", "T0", "theta0", "omega0"};
    ASSERT_EQ(ParameterCount(DataField), 8);
    for (int k = 1; k <= 8; k++) {
        const RunParameter* p = DataFieldParameter(k);
        ASSERT_NE(p, nullptr) << k;
        EXPECT_STREQ(p->symbol, fields[k - 1]);
        // uses is a set of flags, so a row can be a data field, settable by name and a formula
        // variable at once.
        EXPECT_TRUE(p->uses & SetByName) << p->symbol;
    }
    // Fields count from 1, so 0 and 9 lie just outside the eight rows.
    EXPECT_EQ(DataFieldParameter(0), nullptr);
    EXPECT_EQ(DataFieldParameter(9), nullptr);
    EXPECT_EQ(ParameterCount(FormulaVariable), 8);
    EXPECT_EQ(ParameterCount(MustNotBeZero), 2);
    EXPECT_EQ(ParameterCount(MustBePositive), 1);
}

}  // namespace
