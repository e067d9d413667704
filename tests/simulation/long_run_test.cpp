// The long runs: the section and the sweep against an independent integration, the three
// kinds of motion of the classic driven pendulum, the same answer on any number of threads,
// and the refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "long_run.h"
#include "simulation.h"

// The kernels for AVX2 and AVX-512 are GCC's on x86-64 only.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PALLORIN_X86_KERNELS 1
#include "lane_kernel.h"
#endif

namespace {

// The textbook set-up: natural frequency 1/s, damping 0.5/s, drive frequency 2/3.
PendulumModel ClassicModel(double F0) {
    PendulumModel model{};
    model.params.m = 1;
    model.params.R = 9.8;
    // b / I = 48.02 / 96.04 = 0.5 per second, with I = m * R * R = 96.04.
    model.params.b = 48.02;
    // 2 * pi / 9.425 is 0.6667 rad/s, the drive frequency of 2/3.
    model.params.T0 = 9.425;
    model.params.dt = 0.047;
    // The drive's angular acceleration peaks at R * F0 / I = F0 / 9.8: 0.9 for 8.82, 1.07 for 10.5
    // and 1.5 for 14.7, values the section tests use.
    model.params.F0 = F0;
    model.params.I = MomentOfInertia(1, 9.8);
    model.dampingKind = Viscous;
    model.drivingKind = Sinusoidal;
    model.userDamping = nullptr;
    return model;
}

// Runs to the end on the caller's thread (threads 0) or over workers.
LongRunHandle Finished(LongRunHandle job) {
    while (!AdvanceLongRun(*job, 50)) {}
    return job;
}

std::vector<PeriodSample> Section(const PendulumModel& model, int transient, int periods,
                                  int threads = 1) {
    LongRunHandle job = Finished(StartSection(model, transient, periods, threads));
    return LongRunColumnAt(*job, 0).samples;
}

// An integration of its own: the run's torques through NetTorque, std::sin for the drive,
// a plain loop of steps of T0 / n and the classical stages.
std::vector<PeriodSample> PlainLoop(const PendulumModel& model, int periods) {
    const PendulumParameters& p = model.params;
    // T0 / dt is rounded so that a period is a whole number of steps and the samples fall on
    // period ends: 9.425 / 0.047 gives 201 steps of 0.04689 s.
    const int n = static_cast<int>(std::max(1.0, std::round(p.T0 / p.dt)));
    const double h = p.T0 / n;
    PendulumModel undriven = model;
    undriven.drivingKind = Impulsive;  // no torque: the loop adds its own drive
    // phase counts steps within the period, not seconds, and starts again at 0 with the next
    // period, so the drive's argument stays within 0 to 2 * pi and gathers no rounding error over
    // a long run.
    auto acceleration = [&](double theta, double omega, double phase) {
        const double drive = p.R * p.F0 * std::sin(TwoPi * phase / n);
        return (NetTorque(undriven, theta, omega, 0) + drive) / p.I;
    };
    double theta = p.theta0, omega = p.omega0;
    std::vector<PeriodSample> samples;
    for (int k = 1; k <= periods; k++) {
        for (int j = 0; j < n; j++) {
            // a1 to a4 are increments of the angle and b1 to b4 of the angular velocity. The
            // middle two stages are taken at half a step (phase j + 0.5), and all four are worked
            // out before theta and omega change.
            const double a1 = h * omega, b1 = h * acceleration(theta, omega, j);
            const double a2 = h * (omega + b1 / 2),
                         b2 = h * acceleration(theta + a1 / 2, omega + b1 / 2, j + 0.5);
            const double a3 = h * (omega + b2 / 2),
                         b3 = h * acceleration(theta + a2 / 2, omega + b2 / 2, j + 0.5);
            const double a4 = h * (omega + b3),
                         b4 = h * acceleration(theta + a3, omega + b3, j + 1);
            theta += (a1 + 2 * a2 + 2 * a3 + a4) / 6;
            omega += (b1 + 2 * b2 + 2 * b3 + b4) / 6;
        }
        // The angle is wrapped into [-pi, pi) in the sample, while theta itself runs on unwrapped
        // into the next period.
        const double wrapped = theta - TwoPi * std::floor((theta + TwoPi / 2) / TwoPi);
        samples.push_back({wrapped, omega});
    }
    return samples;
}

// Distinct samples: no two within tolerance in both coordinates (a grid of that size).
size_t DistinctSamples(const std::vector<PeriodSample>& samples, double tolerance) {
    // The set keeps one entry per occupied grid cell; at a tolerance of 1e-5 an angle of 0.123456
    // goes to cell 12346.
    std::set<std::pair<long long, long long>> cells;
    for (const PeriodSample& s : samples)
        cells.insert({std::llround(s.theta / tolerance), std::llround(s.omega / tolerance)});
    return cells.size();
}

// The largest change in either coordinate between samples stride periods apart: near 0 when the
// motion repeats after stride periods. With no more than stride samples there is nothing to
// compare and the result is 0.
double LargestGap(const std::vector<PeriodSample>& samples, size_t stride) {
    double gap = 0;
    for (size_t i = stride; i < samples.size(); i++)
        gap = std::max({gap, std::fabs(samples[i].theta - samples[i - stride].theta),
                        std::fabs(samples[i].omega - samples[i - stride].omega)});
    return gap;
}

// The parameter keeps its default, the drive F0. The range runs from just below the period-one
// drive of 8.82 to the chaotic 14.7, and a column takes 20 + 10 = 30 periods.
SweepRequest SmallSweep(int count) {
    SweepRequest request;
    request.from = 8.8;
    request.to = 14.7;
    request.count = count;
    request.transient = 20;
    request.plotted = 10;
    return request;
}

std::string SweepCsv(const PendulumModel& model, const SweepRequest& request, int threads) {
    LongRunHandle job = Finished(StartSweep(model, request, threads));
    return SweepCsvText(*job);
}

TEST(LongRunSine, AgreesWithTheLibrarySineToAFewUnitsInTheLastPlace) {
    double worst = 0;
    for (double x = -2000; x < 2000; x += 0.0137) {
        // The error is taken relative to the sine, but to no less than 1e-3, as a plain relative
        // error could grow out of proportion near multiples of pi.
        const double scale = std::max(std::fabs(std::sin(x)), 1e-3);
        worst = std::max(worst, std::fabs(LongRunSine(x) - std::sin(x)) / scale);
    }
    EXPECT_LT(worst, 5e-16);
    // Far out the bound widens with x: 1e-6 at 1e9, 3e-6 at -3e9 and 1e-3 at 1e12. At 1e300 it is
    // so wide that it excludes little more than NaN and infinity.
    for (double x : {1e9, -3e9, 1e12, 1e300})
        EXPECT_NEAR(LongRunSine(x), std::sin(x), 1e-6 * std::max(1.0, std::fabs(x) * 1e-9)) << x;
    EXPECT_EQ(LongRunSine(0), 0);
    EXPECT_TRUE(std::isnan(LongRunSine(INFINITY)));
    EXPECT_TRUE(std::isnan(LongRunSine(NAN)));
}

TEST(LongRunSteps, APeriodHasTheRoundedNumberOfStepsAndAtLeastOne) {
    // Halves go to the even number: 1 / 0.4 = 2.5 gives 2 and 3 / 2 = 1.5 gives 2, while 0.5 would
    // give 0 and is raised to 1. A step of 0 or below also gives 1, and a quotient too large for
    // an int, infinite (1e307 / 0.05) or not (1e300 / 0.05), gives INT_MAX.
    const struct {
        double T0, dt;
        int steps;
    } cases[] = {{9.425, 0.047, 201},   {2, 0.05, 40}, {1, 0.4, 2},
                 {0.5, 1, 1},           {0.1, 1, 1},   {2, 0, 1},
                 {2, -0.1, 1},          {3, 2, 2},     {1e307, 0.05, INT_MAX},
                 {1e300, 0.05, INT_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(StepsPerPeriod(c.T0, c.dt), c.steps) << c.T0 << " " << c.dt;
}

TEST(LongRunWrap, TheSampledAngleLiesInMinusPiToPi) {
    const double pi = TwoPi / 2;
    EXPECT_EQ(WrapAngle(0.5), 0.5);
    EXPECT_NEAR(WrapAngle(0.5 + 3 * TwoPi), 0.5, 1e-14);
    EXPECT_NEAR(WrapAngle(-0.5 - 7 * TwoPi), -0.5, 1e-14);
    EXPECT_EQ(WrapAngle(pi), -pi);
    EXPECT_EQ(WrapAngle(-pi), -pi);
    for (double theta = -100; theta < 100; theta += 0.01) {
        const double w = WrapAngle(theta);
        EXPECT_TRUE(w >= -pi && w < pi) << theta;
    }
}

// A swing driven far past 1e16 rad: the formula's digits cancel, and the angle must still lie
// in [-pi, pi) (a fuzzed sweep of F0 up to 4e8 found one outside).
TEST(LongRunWrap, AnAngleFarFromZeroStillLiesInMinusPiToPi) {
    const double pi = TwoPi / 2;
    for (double theta : {1e16, -1e16, 3.7e17, -2.9e19, 1e300, -1e300, 1.7976931348623157e308})
        for (double step : {0.0, 1.0, 12345.0}) {
            const double w = WrapAngle(theta + step * 1e3);
            EXPECT_TRUE(w >= -pi && w < pi) << theta << " " << step;
        }
}

// The first 20 periods of a section against the plain loop, for periodic motions (chaos
// makes the last bit of a sine grow past any bound) with viscous damping and with drag.
TEST(LongRunSection, TheFirstTwentyPeriodsAgreeWithAPlainLoopToOneInATrillion) {
    const struct {
        int damping;
        double F0;
    } cases[] = {{Viscous, 8.82}, {Viscous, 10.5}, {Viscous, 3}, {Drag, 5}};
    for (const auto& c : cases) {
        PendulumModel model = ClassicModel(c.F0);
        model.dampingKind = c.damping;
        // A transient of 0 makes sample k the end of period k + 1 from the start in both, so the
        // two lists match index by index.
        const std::vector<PeriodSample> ours = Section(model, 0, 20);
        const std::vector<PeriodSample> plain = PlainLoop(model, 20);
        ASSERT_EQ(ours.size(), 20u);
        for (int k = 0; k < 20; k++) {
            EXPECT_NEAR(ours[k].theta, plain[k].theta, 1e-12)
                << c.damping << " " << c.F0 << " " << k;
            EXPECT_NEAR(ours[k].omega, plain[k].omega, 1e-12)
                << c.damping << " " << c.F0 << " " << k;
        }
    }
}

TEST(LongRunSection, PeriodOneRepeatsItsSampleAfterTheTransient) {
    const std::vector<PeriodSample> samples = Section(ClassicModel(8.82), 100, 2000);
    ASSERT_EQ(samples.size(), 2000u);
    EXPECT_LT(LargestGap(samples, 1), 1e-9);
}

TEST(LongRunSection, PeriodTwoAlternatesBetweenTwoClusters) {
    const std::vector<PeriodSample> samples = Section(ClassicModel(10.5), 100, 2000);
    EXPECT_LT(LargestGap(samples, 2), 1e-9);
    // Without this a period-one motion would pass the check above as well, since samples that
    // repeat every period also repeat every second one.
    EXPECT_GT(LargestGap(samples, 1), 1e-2);
    EXPECT_EQ(DistinctSamples(samples, 1e-5), 2u);
}

TEST(LongRunSection, TheChaoticCaseHardlyEverComesBackToAPoint) {
    const std::vector<PeriodSample> samples = Section(ClassicModel(14.7), 100, 2000);
    EXPECT_GE(DistinctSamples(samples, 1e-5), 1900u);
}

// The section of a value is the same integration as its column in a sweep, wherever the
// value lies among the lanes, and whether it ran on a worker or the caller's thread.
TEST(LongRunSweep, AValueGivesTheSameSamplesWhateverSharesItsLanes) {
    const SweepRequest request = SmallSweep(7);
    LongRunHandle sweep = Finished(StartSweep(ClassicModel(0), request, 2));
    for (int i = 0; i < request.count; i++) {
        const std::vector<PeriodSample> alone =
            Section(ClassicModel(SweepValue(request, i)), request.transient, request.plotted, 0);
        const std::vector<PeriodSample>& column = LongRunColumnAt(*sweep, i).samples;
        ASSERT_EQ(alone.size(), column.size());
        for (size_t k = 0; k < alone.size(); k++) {
            EXPECT_EQ(alone[k].theta, column[k].theta);
            EXPECT_EQ(alone[k].omega, column[k].omega);
        }
    }
}

TEST(LongRunSweep, OneTwoAndEightThreadsWriteTheSameBytes) {
    for (int parameter : {SweepF0, SweepT0, SweepB}) {
        // 37 is prime, so the values don't divide evenly over lanes of any width from 2 to 36.
        SweepRequest request = SmallSweep(37);
        request.parameter = parameter;
        // From T0 = 8 to 10 the steps per period go from 170 to 213, so values integrated side by
        // side can have periods of different lengths.
        if (parameter == SweepT0) request.from = 8, request.to = 10;
        if (parameter == SweepB) request.from = 30, request.to = 60;
        const PendulumModel model = ClassicModel(12);
        const std::string one = SweepCsv(model, request, 1);
        EXPECT_EQ(SweepCsv(model, request, 2), one);
        EXPECT_EQ(SweepCsv(model, request, 8), one);
        EXPECT_EQ(SweepCsv(model, request, 0), one);
        EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 1 + 37 * 10);
    }
}

TEST(LongRunSweep, TheValuesRunFromFromToToAndTheLastIsToExactly) {
    SweepRequest request = SmallSweep(3);
    request.from = 0.5;
    request.to = 0.7;
    EXPECT_EQ(SweepValue(request, 0), 0.5);
    EXPECT_NEAR(SweepValue(request, 1), 0.6, 1e-15);
    // The last value is compared exactly, unlike the middle one: a sum of steps could miss 0.7 by
    // a rounding error.
    EXPECT_EQ(SweepValue(request, 2), 0.7);
    const std::string csv = SweepCsv(ClassicModel(0), request, 1);
    // k counts from the start of the motion, so after 20 transient periods the first row is period
    // 21.
    EXPECT_EQ(csv.rfind("value,k,theta,omega\n0.5,21,", 0), 0u) << csv.substr(0, 80);
}

TEST(LongRunSweep, AStoppedSweepKeepsTheColumnsItFinished) {
    SweepRequest request = SmallSweep(400);
    // 400 values of 100010 periods with about 201 steps come to some 8 billion steps, far more
    // than the short advance below can finish, so the stop finds the sweep under way.
    request.transient = 100000;
    LongRunHandle job = StartSweep(ClassicModel(0), request, 2);
    AdvanceLongRun(*job, 5);
    StopLongRun(*job);
    EXPECT_TRUE(LongRunDone(*job));
    int ready = 0;
    for (int i = 0; i < request.count; i++) ready += LongRunColumnReady(*job, i);
    EXPECT_LT(ready, request.count);
    EXPECT_LT(LongRunPercent(*job), 100);
    const std::string csv = SweepCsvText(*job);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + ready * request.plotted);
}

TEST(LongRunSection, AMotionThatLeavesTheRangeOfNumbersStopsInTheNamedPeriod) {
    PendulumModel model = ClassicModel(1);
    // The torque becomes +1000 * omega, a growth rate of 1000 / 96.04 = 10.4 per second or about
    // e^98 a period, so a double overflows well within the 50 periods.
    model.params.b = -1000;  // a damping that feeds the motion
    LongRunHandle job = Finished(StartSection(model, 0, 50, 1));
    const LongRunColumn& column = LongRunColumnAt(*job, 0);
    ASSERT_GT(column.stoppedInPeriod, 0);
    // The transient is 0, so a motion that stops in period k has given k - 1 samples, one for each
    // period completed.
    EXPECT_EQ(column.samples.size(), static_cast<size_t>(column.stoppedInPeriod - 1));
    for (const PeriodSample& s : column.samples)
        EXPECT_TRUE(std::isfinite(s.theta) && std::isfinite(s.omega));
    EXPECT_EQ(LongRunRangeReason(*job), "The motion leaves the range of numbers in period " +
                                            std::to_string(column.stoppedInPeriod));
    EXPECT_EQ(SectionCsvText(*job).find("inf"), std::string::npos);
}

TEST(LongRunSweep, AValueThatLeavesTheRangeIsNamedAndTheOthersGoOn) {
    SweepRequest request = SmallSweep(4);
    request.parameter = SweepB;
    // The four values are 48.02, -301.32, -650.66 and -1000, in steps of -349.34. The first damps
    // the motion and completes its 10 samples; the reason names -301.32, the first that feeds it.
    request.from = 48.02;
    request.to = -1000;
    LongRunHandle job = Finished(StartSweep(ClassicModel(12), request, 2));
    EXPECT_EQ(LongRunColumnAt(*job, 0).samples.size(), 10u);
    EXPECT_EQ(LongRunColumnAt(*job, 0).stoppedInPeriod, 0);
    const std::string reason = LongRunRangeReason(*job);
    EXPECT_EQ(reason.rfind("The motion at b = -301.3", 0), 0u) << reason;
    EXPECT_NE(reason.find(" leaves the range of numbers in period "), std::string::npos);
}

TEST(LongRunSection, TheCsvNamesThePeriodAndItsTime) {
    // Three transient periods and two kept ones give k = 4 and 5, at 4 * 9.425 = 37.7 s and 5 *
    // 9.425 = 47.125 s.
    LongRunHandle job = Finished(StartSection(ClassicModel(8.82), 3, 2, 0));
    const std::string csv = SectionCsvText(*job);
    EXPECT_EQ(csv.rfind("k,t,theta,omega\n4,37.7,", 0), 0u) << csv;
    EXPECT_NE(csv.find("\n5,47.125,"), std::string::npos) << csv;
}

TEST(LongRunChecks, OnlyTheSinusoidalDriveWithAPeriodHasALongRun) {
    const std::string need =
        "The section and the sweep need the sinusoidal drive (driving code 2, T0 > 0)";
    PendulumModel model = ClassicModel(1);
    EXPECT_EQ(LongRunProblem(model), "");
    model.drivingKind = Impulsive;
    EXPECT_EQ(LongRunProblem(model), need);
    model.drivingKind = 3;
    EXPECT_EQ(LongRunProblem(model), need);
    model = ClassicModel(1);
    // NaN is covered because it fails T0 > 0 like the others; a condition written as T0 <= 0 would
    // let it through.
    for (double T0 : {0.0, -1.0, double(NAN)}) {
        model.params.T0 = T0;
        EXPECT_EQ(LongRunProblem(model), need) << T0;
    }
    model.params.T0 = 1e5;
    model.params.dt = 0.01;
    EXPECT_EQ(LongRunProblem(model),
              "The section and the sweep need at most 100000 steps per drive period (T0 / dt)");
}

// Each field of the sweep screen with a value it refuses, and the field named.
TEST(LongRunChecks, TheSweepScreensFieldsAreRefusedWithTheFieldAtFault) {
    const PendulumModel model = ClassicModel(1);
    const std::string drive =
        "The section and the sweep need the sinusoidal drive (driving code 2, T0 > 0)";
    // The parameter code is rounded (3.4 is taken as 3, 3.6 as 4 and refused), whereas the counts
    // must be whole, so 400.5 is refused. Equal ends are blamed on To. With code 2 the sweep runs
    // over T0, so an end at 0 or below lacks a period and the field holding that end is named.
    const struct {
        // Fields are numbered from 1, in the order parameter, from, to, number of values,
        // transient, plotted; element 0 is a filler.
        double fields[SweepFields + 1];
        SweepField field;
        std::string reason;
    } cases[] = {
        {{0, 1, 0, 2, 400, 100, 50}, SweepNoField, ""},
        {{0, 3.4, 0, 60, 2000, 1000000, 1000}, SweepNoField, ""},
        {{0, 0, 0, 2, 400, 100, 50}, SweepFieldParameter, "Parameter code must be 1, 2 or 3"},
        {{0, 3.6, 0, 2, 400, 100, 50}, SweepFieldParameter, "Parameter code must be 1, 2 or 3"},
        {{0, 1, 1, 1, 400, 100, 50}, SweepFieldTo, "From and to must differ"},
        {{0, 1, INFINITY, 1, 400, 100, 50}, SweepFieldFrom, "From must be a finite number"},
        {{0, 1, 0, 2, 1, 100, 50},
         SweepFieldValues,
         "Number of values must be a whole number from 2 to 2000"},
        {{0, 1, 0, 2, 2001, 100, 50},
         SweepFieldValues,
         "Number of values must be a whole number from 2 to 2000"},
        {{0, 1, 0, 2, 400.5, 100, 50},
         SweepFieldValues,
         "Number of values must be a whole number from 2 to 2000"},
        {{0, 1, 0, 2, 400, -1, 50},
         SweepFieldTransient,
         "Transient periods must be a whole number from 0 to 1000000"},
        {{0, 1, 0, 2, 400, 1000001, 50},
         SweepFieldTransient,
         "Transient periods must be a whole number from 0 to 1000000"},
        {{0, 1, 0, 2, 400, 100, 0},
         SweepFieldPlotted,
         "Plotted periods must be a whole number from 1 to 1000"},
        {{0, 2, 0, 9, 400, 100, 50}, SweepFieldFrom, drive},
        {{0, 2, 9, -1, 400, 100, 50}, SweepFieldTo, drive},
        // T0 / dt past the range of numbers at an end: the values between would need
        // billions of steps a period (a fuzzed sweep asked for a 32 GB drive table).
        {{0, 2, 1e307, 3, 5, 100, 50},
         SweepFieldFrom,
         "The section and the sweep need at most 100000 steps per drive period (T0 / dt)"},
    };
    for (const auto& c : cases) {
        SweepRequest request;
        const SweepCheck check = TakeSweepFields(model, c.fields, request);
        EXPECT_EQ(check.field, c.field) << c.reason;
        EXPECT_EQ(check.reason, c.reason);
    }
    SweepRequest request;
    const double sound[] = {0, 3, 30, 60, 7, 0, 1};
    ASSERT_EQ(TakeSweepFields(model, sound, request).field, SweepNoField);
    EXPECT_EQ(request.parameter, SweepB);
    EXPECT_EQ(request.from, 30);
    EXPECT_EQ(request.to, 60);
    EXPECT_EQ(request.count, 7);
    EXPECT_EQ(request.transient, 0);
    EXPECT_EQ(request.plotted, 1);
    PendulumModel impulsive = model;
    impulsive.drivingKind = Impulsive;
    EXPECT_EQ(CheckSweep(impulsive, request).reason, drive);
}

TEST(LongRunChecks, TheParameterTextNamesTheSweepAndTheSectionsPeriods) {
    SweepRequest request = SmallSweep(7);
    request.parameter = SweepB;
    EXPECT_EQ(SweepParametersText(request),
              "sweep = b\nfrom = 8.8 N.s/m\nto = 14.7 N.s/m\nvalues = 7\ntransient = 20 "
              "periods\nplotted = 10 periods\n");
    EXPECT_EQ(SectionParametersText(100, 2000),
              "transient = 100 periods\nperiods = 2000 periods\n");
}

TEST(LongRunChecks, TheTitleNamesTheParametersThatMatterButTheSweptOne) {
    LongRunHandle section = StartSection(ClassicModel(14.7), 0, 1, 0);
    EXPECT_EQ(LongRunTitle(*section),
              "Poincare section  b = 48.02 N.s/m  F0 = 14.7 N  T0 = 9.425 s  viscous");
    LongRunHandle sweep = StartSweep(ClassicModel(14.7), SmallSweep(2), 0);
    EXPECT_EQ(LongRunTitle(*sweep), "Bifurcation diagram  b = 48.02 N.s/m  T0 = 9.425 s  viscous");
    PendulumModel moon = ClassicModel(14.7);
    // g joins the title here because 1.62 isn't the default; the two titles above leave it out.
    moon.params.g = 1.62;
    LongRunHandle onTheMoon = StartSection(moon, 0, 1, 0);
    EXPECT_EQ(
        LongRunTitle(*onTheMoon),
        "Poincare section  b = 48.02 N.s/m  F0 = 14.7 N  T0 = 9.425 s  viscous  g = 1.62 m/s^2");
}

TEST(LongRunChecks, TheSweepOpensOnTwiceTheCurrentDrive) {
    SweepRequest request = DefaultSweep(ClassicModel(1.5));
    EXPECT_EQ(request.parameter, SweepF0);
    EXPECT_EQ(request.from, 0);
    EXPECT_EQ(request.to, 3);
    EXPECT_EQ(request.count, 400);
    EXPECT_EQ(request.transient, 100);
    EXPECT_EQ(request.plotted, 50);
    // Twice a drive of 0 would make from and to equal, which the sweep's checks refuse, so the
    // upper end becomes 2 instead.
    EXPECT_EQ(DefaultSweep(ClassicModel(0)).to, 2);
}

TEST(LongRunChecks, TheSectionsCountsAreRefusedOutsideTheirRange) {
    ResetLongRun();
    EXPECT_TRUE(SetSectionPeriods(0, 1000000));
    EXPECT_FALSE(SetSectionPeriods(-1, 10));
    EXPECT_FALSE(SetSectionPeriods(10, 1000001));
    // The refused calls left both counts of the accepted one in place: a call with one bad count
    // doesn't take its valid one either.
    EXPECT_EQ(LongRun.transientPeriods, 0);
    EXPECT_EQ(LongRun.sectionPeriods, 1000000);
    ResetLongRun();
    EXPECT_EQ(LongRun.sectionPeriods, 2000);
}

// Lanes of different values, kinds and steps: the portable kernel and those for AVX2 and
// AVX-512 leave the same bits.
#ifdef PALLORIN_X86_KERNELS
TEST(LongRunKernels, EveryProcessorsKernelGivesTheSameBits) {
    // Two entries for each of the 6 steps, its start and its middle, and a last one to close the
    // period: 13 in all. The lanes hold pointers into this vector, so it has to outlive the
    // batches.
    const std::vector<double> drive = {0, 0.3, 0.7, 1, 0.7, 0.3, 0, -0.3, -0.7, -1, -0.7, -0.3, 0};
    auto batchOf = [&](int kind) {
        LaneBatch batch;
        for (int l = 0; l < LaneCount; l++) {
            batch.lanes[l].column = l;
            batch.lanes[l].steps = 6;
            batch.lanes[l].drive = drive.data();
            batch.lanes[l].model = ClassicModel(l);
            batch.lanes[l].model.dampingKind = kind;
            batch.torques.gravity[l] = -96.04;
            // Lanes 0 and 1 get a negative b that feeds the motion, lane 2 gets none, and later
            // lanes get damping that slows it.
            batch.torques.b[l] = 5.0 * l - 10;
            batch.torques.amplitude[l] = 30 * l;
            batch.torques.I[l] = 96.04;
            batch.torques.h[l] = 0.05;
            batch.theta[l] = 1e3 * l - 3;
            batch.omega[l] = l - 4;
        }
        return batch;
    };
    // 4 runs with the null formula of ClassicModel and 7 is no damping code of the program, so the
    // kernels have to agree on these too.
    for (int kind : {1, 2, 3, 4, 7}) {
        LaneBatch portable = batchOf(kind);
        IntegrateStepsOfKind(portable, kind, 6);
        if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2";
        LaneBatch avx2 = batchOf(kind);
        IntegrateLanesAvx2(avx2, kind, 6);
        for (int l = 0; l < LaneCount; l++) {
            // A fused multiply-add in one kernel and not in the other rounds once instead of twice
            // and could already show here.
            EXPECT_EQ(avx2.theta[l], portable.theta[l]) << kind << " " << l;
            EXPECT_EQ(avx2.omega[l], portable.omega[l]) << kind << " " << l;
        }
        // Goes on to the next kind instead of skipping, so that the AVX2 comparisons still count
        // on a processor without AVX-512; GTEST_SKIP above leaves the test before anything is
        // compared.
        if (!__builtin_cpu_supports("avx512f")) continue;
        LaneBatch avx512 = batchOf(kind);
        IntegrateLanesAvx512(avx512, kind, 6);
        for (int l = 0; l < LaneCount; l++) {
            EXPECT_EQ(avx512.theta[l], portable.theta[l]) << kind << " " << l;
            EXPECT_EQ(avx512.omega[l], portable.omega[l]) << kind << " " << l;
        }
    }
}
#endif

}  // namespace
