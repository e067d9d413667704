// The measurement of a run against runs whose crests are known independently, on series made
// in the test, and the message line that shows it.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "simulation.h"
#include "tests/simulation/measure_cases.h"

namespace {

// The null last member means no user formula, which is enough here because the cases damp with
// Viscous.
PendulumModel ModelOf(const MeasureCase& c) {
    return {c.params, c.dampingKind, c.drivingKind, nullptr};
}

// NaN where nothing is to be measured, else within the tolerance.
void ExpectMeasured(double got, double expected, double tolerance, const char* what) {
    // NaN compares unequal to everything, itself included, so EXPECT_NEAR would fail on a value
    // that is rightly missing. A number where NaN is expected fails too.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(got)) << what << " " << got;
    else
        EXPECT_NEAR(got, expected, tolerance) << what;
}

// A series of t = 0.05 i whose angle is given by a function of t.
template <class Angle>
MotionSeries SeriesOf(Angle angle) {
    // Zeroed first, since the loop fills only t, theta and E, from point 1 on; omega and the other
    // curves stay 0.
    MotionSeries s{};
    for (int i = 1; i <= PointsPerRun; i++) {
        s.t[i] = 0.05 * (i - 1);
        s.theta[i] = angle(s.t[i]);
        // A constant energy that is not 0, so that the change of E can be formed and comes to 0.
        s.E[i] = 1;
    }
    return s;
}

// Named apart from the plain suite MeasureRun below, because GoogleTest fails a suite whose tests
// have different fixture classes.
class MeasureRunOf : public testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureRunOf, GivesTheValuesKnownWithoutTheIntegrator) {
    const MeasureCase& c = GetParam();
    const RunMeasurement m = MeasureRun(ComputeRun(ModelOf(c)), c.params);
    // A count has to match exactly; a crest missed or found twice would also shift the mean period
    // and the ratio.
    EXPECT_EQ(m.crests, c.expected.crests);
    ExpectMeasured(m.period, c.expected.period, c.tolerance.period, "period");
    ExpectMeasured(m.smallSwingPeriod, c.expected.smallSwingPeriod, c.tolerance.smallSwingPeriod,
                   "small swing");
    ExpectMeasured(m.amplitude, c.expected.amplitude, c.tolerance.amplitude, "amplitude");
    ExpectMeasured(m.ratio, c.expected.ratio, c.tolerance.ratio, "ratio");
    // In percent from point 2 to point 400. ResonanceDrive has E = 0 at point 1, which could not
    // serve as the base.
    ExpectMeasured(m.energyChange, c.expected.energyChange, c.tolerance.energyChange, "dE");
}

// The name becomes part of the test's name, so it must be unique in the list and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Runs, MeasureRunOf, testing::ValuesIn(MeasureCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeasureRun, ParabolaThroughThreePointsFindsTheTopBetweenSamples) {
    // parabolic arches of height 1 centred on t = 1.013 + 2k, so every top lies between samples
    const MotionSeries s = SeriesOf([](double t) {
        // u runs from -1 to 1 within each arch. Near the first top the samples at 0.95, 1.00 and
        // 1.05 s lie on one parabola, so the fit is exact up to rounding, while the highest sample
        // alone gives 1 - 0.013^2 = 0.999831.
        const double u = std::remainder(t - 1.013, 2.0);
        return 1 - u * u;
    });
    const RunMeasurement m = MeasureRun(s, PendulumParameters{});
    // Tops at 1.013, 3.013, ... 19.013 s, the last before the series ends at 19.95 s.
    EXPECT_EQ(m.crests, 10);
    EXPECT_NEAR(m.period, 2.0, 1e-12);
    EXPECT_NEAR(m.amplitude, 1.0, 1e-12);
    EXPECT_NEAR(m.ratio, 1.0, 1e-12);
}

TEST(MeasureRun, CrestsOfBothSignsLeaveTheRatioOut) {
    // crests falling from +0.08 through 0 to -0.08 rad
    const MotionSeries s =
        SeriesOf([](double t) { return 0.1 * std::cos(measure_cases::Pi * t) - 0.01 * t; });
    const RunMeasurement m = MeasureRun(s, PendulumParameters{});
    // Crests near 2, 4, ... 18 s; the curve already falls at t = 0, and 20 s is past the end.
    EXPECT_EQ(m.crests, 9);
    EXPECT_NEAR(m.period, 2.0, 1e-3);
    EXPECT_LT(m.amplitude, 0);
    // From 0.08 to -0.08 over eight intervals the mean ratio would be the eighth root of -1, which
    // is not real.
    EXPECT_TRUE(std::isnan(m.ratio));
}

TEST(MeasureRun, TimeRunningBackwardsGivesThePeriodAsALength) {
    PendulumModel model{PendulumParameters{}, Viscous, Impulsive, nullptr};
    const double forward = MeasureRun(ComputeRun(model), model.params).period;
    // Times now fall from 0 to -19.95 s, so the differences between crests are negative. Started
    // at rest, the swing is the same in both directions and the lengths must agree.
    model.params.dt = -0.05;
    const double backward = MeasureRun(ComputeRun(model), model.params).period;
    EXPECT_NEAR(backward, forward, 1e-9);
}

TEST(MeasureRun, PendulumAboveItsPivotHasNoSmallSwingPeriod) {
    PendulumParameters p;
    p.R = -1;
    // R/g is negative, so its root is not real. The flat series has no part in this value, which
    // comes from the parameters alone.
    EXPECT_TRUE(std::isnan(MeasureRun(SeriesOf([](double) { return 0.0; }), p).smallSwingPeriod));
}

struct TextCase {
    const char* name;
    RunMeasurement measurement;
    size_t width;
    const char* line;
};

// 78 columns are the message line's at 640 pixels.
const TextCase textCases[] = {
    {"UsualRun",
     {9, 2.00834, 2.00709, 0.09998, 0.999991, -0.0000123},
     78,
     "Period 2.008 s (small swing 2.007 s) Ampl. 0.1000 rad Ratio 1.0000 dE -0.00 %"},
    {"UsualRunOnALineOfEighty",
     {9, 2.00834, 2.00709, 0.09998, 0.999991, -0.0000123},
     80,
     "Period 2.008 s (small swing 2.007 s)  Ampl. 0.1000 rad  Ratio 1.0000  dE -0.00 %"},
    {"LongerNumbersLeaveTheSmallSwingOut",
     {9, 2.00834, 2.00709, -6.1832, 0.999991, 12.345},
     78,
     "Period 2.008 s  Amplitude -6.1832 rad  Ratio 1.0000  dE +12.35 %"},
    {"OneCrest",
     {1, NAN, 2.00709, 0.1, NAN, 0.001},
     78,
     "Period: fewer than two crests in this run  Amplitude 0.1000 rad  dE +0.00 %"},
    {"NoCrest",
     {0, NAN, 2.00709, NAN, NAN, NAN},
     78,
     "Period: fewer than two crests in this run (small swing 2.007 s)"},
    {"LargeNumbersWithAPowerOfTen",
     {3, 12345.678, 0.5, 123456.7, 2.0, 1.5e7},
     78,
     "Period 1.235e+04 s  Amplitude 1.2346e+05 rad  Ratio 2.0000  dE +1.50e+07 %"},
    {"HugeNumbersStayWholeAndTheLastGoes",
     {5, 1e300, 1e154, -1.7e308, 1e300, -1e300},
     70,
     "Period 1.000e+300 s Ampl. -1.7000e+308 rad Ratio 1.0000e+300"},
    {"NumbersNotFiniteLeftOut", {4, 2.0, INFINITY, -INFINITY, NAN, INFINITY}, 78, "Period 2.000 s"},
};

// Has to stay in the namespace of TextCase, where GoogleTest finds it by argument-dependent
// lookup.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class MeasurementTextOf : public testing::TestWithParam<TextCase> {};

// In UsualRun the line with double gaps takes 80 columns, so at 78 the three gaps shrink to one
// space each and it fits in 77.
TEST_P(MeasurementTextOf, FitsTheLineWithEveryNumberWhole) {
    const std::string line = MeasurementText(GetParam().measurement, GetParam().width);
    EXPECT_EQ(line, GetParam().line);
    // Also checks the table itself, whose expected line could be longer than its width.
    EXPECT_LE(line.size(), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(Measurements, MeasurementTextOf, testing::ValuesIn(textCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
