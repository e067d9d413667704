// long_run.h - the long integrations of the sinusoidally driven pendulum: the Poincare
// section (one start, sampled once per drive period for thousands of periods) and the sweep
// of the bifurcation diagram (hundreds of such integrations, one per value of a parameter).
//
// A long run takes n = max(1, round(T0 / dt)) steps of h = T0 / n per drive period, with the
// run's torques and Runge-Kutta stages, so that every sample falls on the drive's period.
// Values are integrated several at a time in SIMD lanes and shared out over worker threads;
// a value's samples depend on nothing but its own model, so the answer is the same whatever
// the number of threads. The run goes on in the background: the caller polls it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "simulation.h"

constexpr int MaxPeriodCount = 1000000;  // transient and sampled periods, each
constexpr int DefaultTransientPeriods = 100;
constexpr int DefaultSectionPeriods = 2000;
constexpr int MinSweepValues = 2;
constexpr int MaxSweepValues = 2000;
constexpr int DefaultSweepValues = 400;
constexpr int DefaultPlottedPeriods = 50;
constexpr int MaxPlottedPeriods = 1000;  // per value of a sweep, so that 2,000 values fit
constexpr int MaxWorkerThreads = 256;
constexpr int MaxStepsPerPeriod = 100000;  // T0 / dt, so that a period's drive table stays small

// What a sweep varies: the codes of the sweep screen.
enum SweepParameter : int { SweepF0 = 1, SweepT0 = 2, SweepB = 3 };

// The section's period counts (--set transient=N, --set periods=N); the start-up values.
struct LongRunSettings {
    int transientPeriods = DefaultTransientPeriods;
    int sectionPeriods = DefaultSectionPeriods;
};
extern LongRunSettings LongRun;

void ResetLongRun();  // back to the start-up values, for tests
// Sets the section's counts; false, changing nothing, when one is outside 0..MaxPeriodCount.
bool SetSectionPeriods(int transient, int periods);

// Why a model cannot have a long run ("The section and the sweep need the sinusoidal drive
// (driving code 2, T0 > 0)", or too many steps per period), or "" when it can.
std::string LongRunProblem(const PendulumModel& model);

// The drive period's steps: max(1, round(T0 / dt)); 1 when T0 / dt is not a finite number.
int StepsPerPeriod(double T0, double dt);
// The sample's angle in [-pi, pi): theta - 2 pi floor((theta + pi) / (2 pi)).
double WrapAngle(double theta);
// The sine every long run uses for gravity and the drive: the same bits in every SIMD lane,
// on every machine and in the browser; within 2 ulp of sin for |x| < 6.7e9.
double LongRunSine(double x);

struct SweepRequest {
    int parameter = SweepF0;  // a SweepParameter
    double from = 0;
    double to = 2;
    int count = DefaultSweepValues;
    int transient = DefaultTransientPeriods;
    int plotted = DefaultPlottedPeriods;
};

// The sweep screen's opening values for a model: F0 from 0 to twice its F0 (0 to 2 when its
// F0 is 0), 400 values, 100 transient and 50 plotted periods.
SweepRequest DefaultSweep(const PendulumModel& model);

// The sweep screen's fields, in screen order.
enum SweepField : int {
    SweepNoField = 0,
    SweepFieldParameter,
    SweepFieldFrom,
    SweepFieldTo,
    SweepFieldValues,
    SweepFieldTransient,
    SweepFieldPlotted,
};
constexpr int SweepFields = SweepFieldPlotted;

// A refusal of a sweep: the field at fault and one line for the message line.
struct SweepCheck {
    SweepField field = SweepNoField;  // SweepNoField: the sweep can run
    std::string reason;
};
// The sweep screen's numbers (values[1] to values[SweepFields]) as a request: the code
// the nearest integer, the counts whole; then the checks of CheckSweep.
SweepCheck TakeSweepFields(const PendulumModel& model, const double* values, SweepRequest& request);
// Why a sweep of a model cannot run ("From and to must differ", a count out of its range,
// no sinusoidal drive at one end), with the field at fault.
SweepCheck CheckSweep(const PendulumModel& model, const SweepRequest& request);
// The value of the sweep's i-th column, 0 <= i < count; the last is `to` exactly.
double SweepValue(const SweepRequest& request, int i);
// The model with the swept parameter set to value.
PendulumModel SweptModel(const PendulumModel& model, int parameter, double value);

struct PeriodSample {
    double theta;  // rad, wrapped into [-pi, pi)
    double omega;  // rad/s
};

// One integration of a long run: its value, its samples and, when it left the range of
// numbers, the period where it did (its samples end before it).
struct LongRunColumn {
    double value = 0;                   // the swept parameter's value; the section: F0
    std::vector<PeriodSample> samples;  // the sampled periods after the transient, in order
    long stoppedInPeriod = 0;           // 0, or the period (from 1) whose end was not finite
};

struct LongRunJob;  // the running integrations and their workers (long_run.cpp)
struct LongRunJobEnd {
    void operator()(LongRunJob* job) const;  // stops the workers and waits for them
};
using LongRunHandle = std::unique_ptr<LongRunJob, LongRunJobEnd>;

// Starts the section of a model: transient periods skipped, then periods sampled. threads 0
// computes only inside AdvanceLongRun, on the caller's thread; else one worker computes.
LongRunHandle StartSection(const PendulumModel& model, int transient, int periods, int threads);
// Starts a sweep over threads workers (0 as for the section). The request must be sound.
LongRunHandle StartSweep(const PendulumModel& model, const SweepRequest& request, int threads);

// Lets the run go on for about ms milliseconds: computes then (threads 0) or waits for the
// workers' progress, returning early when the run is done. True once it is done.
bool AdvanceLongRun(LongRunJob& job, int ms);
// Stops the workers; the columns finished so far stay.
void StopLongRun(LongRunJob& job);
bool LongRunDone(const LongRunJob& job);  // every column finished, or stopped

int LongRunColumnCount(const LongRunJob& job);
// True once column i is finished; its record may be read from then on.
bool LongRunColumnReady(const LongRunJob& job, int i);
const LongRunColumn& LongRunColumnAt(const LongRunJob& job, int i);
// The section's samples computed so far (column 0); they may be read while it runs.
int SectionSamplesReady(const LongRunJob& job);
const PeriodSample* SectionSamples(const LongRunJob& job);
// The part finished, 0 to 100.
int LongRunPercent(const LongRunJob& job);
// What the run was started with: its model, transient periods and swept parameter (0 for
// the section).
const PendulumModel& LongRunModel(const LongRunJob& job);
long LongRunTransient(const LongRunJob& job);
int LongRunParameter(const LongRunJob& job);

// The first column that left the range of numbers, as one line for the message line
// ("The motion leaves the range of numbers in period 12"), or "".
std::string LongRunRangeReason(const LongRunJob& job);
// The section as CSV: k,t,theta,omega with k the period (from 1) and t = k T0, %.17g.
std::string SectionCsvText(const LongRunJob& job);
// The sweep's finished columns as CSV: value,k,theta,omega.
std::string SweepCsvText(const LongRunJob& job);
// The sweep's lines for the parameter text: parameter, from, to, count, transient, plotted.
std::string SweepParametersText(const SweepRequest& request);
// The section's lines for the parameter text: transient and sampled periods.
std::string SectionParametersText(int transient, int periods);
// The title of a long run's page: what it is and the parameters that matter ("Poincare
// section  b = 48.02 N.s/m  F0 = 14.7 N  T0 = 9.425 s  viscous"); a sweep leaves out the
// parameter it sweeps.
std::string LongRunTitle(const LongRunJob& job);
// The symbol and unit of a swept parameter ("F0", "N").
const char* SweptSymbol(int parameter);
const char* SweptUnit(int parameter);
