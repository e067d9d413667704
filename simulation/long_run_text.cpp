// long_run_text.cpp - what the long runs need around the integration: their settings and
// refusals, the steps of a drive period, the wrapped angle, the sweep's values, and the
// runs as CSV and parameter text.
#include <climits>
#include <cmath>
#include <cstdio>

#include "long_run.h"
#include "shortest_number.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

// The names and units of the swept parameters, by code.
struct SweptName {
    const char* symbol;
    const char* unit;
};
constexpr SweptName SweptNames[] = {{"", ""}, {"F0", "N"}, {"T0", "s"}, {"b", "N.s/m"}};

constexpr double Pi = TwoPi / 2;

}  // namespace

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
LongRunSettings LongRun;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
namespace {

bool CountInRange(long count, long low, long high) { return count >= low && count <= high; }

std::string CountRangeText(long low, long high) {
    return "from " + std::to_string(low) + " to " + std::to_string(high);
}

std::string NumberText(double value) { return ShortestNumberText(value); }

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
void ResetLongRun() { LongRun = LongRunSettings{}; }

bool SetSectionPeriods(int transient, int periods) {
    if (!CountInRange(transient, 0, MaxPeriodCount) || !CountInRange(periods, 0, MaxPeriodCount))
        return false;
    LongRun.transientPeriods = transient;
    LongRun.sectionPeriods = periods;
    return true;
}

// Only the sinusoidal drive has a period to sample on.
std::string LongRunProblem(const PendulumModel& model) {
    const PendulumParameters& p = model.params;
    if (model.drivingKind != Sinusoidal || !(p.T0 > 0))
        return "The section and the sweep need the sinusoidal drive (driving code 2, T0 > 0)";
    if (StepsPerPeriod(p.T0, p.dt) > MaxStepsPerPeriod)
        return "The section and the sweep need at most " + std::to_string(MaxStepsPerPeriod) +
               " steps per drive period (T0 / dt)";
    return "";
}

int StepsPerPeriod(double T0, double dt) {
    const double ratio = std::nearbyint(T0 / dt);
    if (!std::isfinite(ratio) || ratio < 1) return 1;
    return ratio > INT_MAX ? INT_MAX : static_cast<int>(ratio);
}

// The formula's result is pi itself when theta lies just below -pi; pi is -pi then.
double WrapAngle(double theta) {
    const double wrapped = theta - TwoPi * std::floor((theta + Pi) / TwoPi);
    return wrapped >= Pi ? wrapped - TwoPi : wrapped;
}

SweepRequest DefaultSweep(const PendulumModel& model) {
    SweepRequest request;
    const double F0 = model.params.F0;
    request.to = F0 == 0 ? 2 : 2 * F0;
    return request;
}

// The checks the sweep screen's fields cannot make alone, then the model's at both ends.
std::string SweepProblem(const PendulumModel& model, const SweepRequest& r) {
    if (r.parameter < SweepF0 || r.parameter > SweepB)
        return "The parameter must be 1 (F0), 2 (T0) or 3 (b)";
    if (!std::isfinite(r.from) || !std::isfinite(r.to)) return "From and to must be numbers";
    if (r.from == r.to) return "From and to must differ";
    if (!CountInRange(r.count, MinSweepValues, MaxSweepValues))
        return "The number of values must be " + CountRangeText(MinSweepValues, MaxSweepValues);
    if (!CountInRange(r.transient, 0, MaxPeriodCount))
        return "The transient periods must be " + CountRangeText(0, MaxPeriodCount);
    if (!CountInRange(r.plotted, 1, MaxPlottedPeriods))
        return "The plotted periods must be " + CountRangeText(1, MaxPlottedPeriods);
    for (double end : {r.from, r.to}) {
        const std::string problem = LongRunProblem(SweptModel(model, r.parameter, end));
        if (!problem.empty()) return problem;
    }
    return "";
}

double SweepValue(const SweepRequest& r, int i) {
    if (i >= r.count - 1) return r.to;
    return r.from + (r.to - r.from) * i / (r.count - 1);
}

PendulumModel SweptModel(const PendulumModel& model, int parameter, double value) {
    PendulumModel swept = model;
    if (parameter == SweepF0) swept.params.F0 = value;
    if (parameter == SweepT0) swept.params.T0 = value;
    if (parameter == SweepB) swept.params.b = value;
    return swept;
}

// The section names only the period; a sweep names the value too.
std::string LongRunRangeReason(const LongRunJob& job) {
    for (int i = 0; i < LongRunColumnCount(job); i++) {
        if (!LongRunColumnReady(job, i)) continue;
        const LongRunColumn& column = LongRunColumnAt(job, i);
        if (column.stoppedInPeriod == 0) continue;
        const std::string period = std::to_string(column.stoppedInPeriod);
        const int parameter = LongRunParameter(job);
        if (parameter == 0) return "The motion leaves the range of numbers in period " + period;
        return std::string("The motion at ") + SweptNames[parameter].symbol + " = " +
               NumberText(column.value) + " leaves the range of numbers in period " + period;
    }
    return "";
}

std::string SectionCsvText(const LongRunJob& job) {
    std::string text = "k,t,theta,omega\n";
    const double T0 = LongRunModel(job).params.T0;
    const PeriodSample* samples = SectionSamples(job);
    char row[4 * 32];
    for (int i = 0; i < SectionSamplesReady(job); i++) {
        const long k = LongRunTransient(job) + i + 1;
        std::snprintf(row, sizeof row, "%ld,%.17g,%.17g,%.17g\n", k, k * T0, samples[i].theta,
                      samples[i].omega);
        text += row;
    }
    return text;
}

std::string SweepCsvText(const LongRunJob& job) {
    std::string text = "value,k,theta,omega\n";
    char row[4 * 32];
    for (int i = 0; i < LongRunColumnCount(job); i++) {
        if (!LongRunColumnReady(job, i)) continue;
        const LongRunColumn& column = LongRunColumnAt(job, i);
        long k = LongRunTransient(job);
        for (const PeriodSample& sample : column.samples) {
            std::snprintf(row, sizeof row, "%.17g,%ld,%.17g,%.17g\n", column.value, ++k,
                          sample.theta, sample.omega);
            text += row;
        }
    }
    return text;
}

std::string SweepParametersText(const SweepRequest& r) {
    const SweptName& name = SweptNames[r.parameter];
    return std::string("sweep = ") + name.symbol + "\nfrom = " + NumberText(r.from) + " " +
           name.unit + "\nto = " + NumberText(r.to) + " " + name.unit +
           "\nvalues = " + std::to_string(r.count) +
           "\ntransient = " + std::to_string(r.transient) +
           " periods\nplotted = " + std::to_string(r.plotted) + " periods\n";
}
