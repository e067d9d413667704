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

// The parameters a sweep varies, by code; their names and units are the parameters' table's.
constexpr double PendulumParameters::*SweptFields[] = {
    nullptr, &PendulumParameters::F0, &PendulumParameters::T0, &PendulumParameters::b};

// The damping kinds in a title, by code; codes without a torque have none.
constexpr const char* DampingNames[] = {"no damping", "viscous", "friction", "drag",
                                        "user damping"};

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

// A whole number in low..high from a field's number.
bool WholeInRange(double value, long low, long high) {
    return value == std::nearbyint(value) && value >= low && value <= high;
}

std::string CountRangeText(long low, long high) {
    return "from " + std::to_string(low) + " to " + std::to_string(high);
}

std::string NumberText(double value) { return ShortestNumberText(value); }

// The row of the parameters' table of a swept parameter.
const RunParameter& SweptRow(int parameter) {
    for (const RunParameter& row : RunParameters)
        if (row.value == SweptFields[parameter]) return row;
    return RunParameters[0];  // every swept field has its row
}

// A title's number: six digits at most, so that the title keeps to one line.
std::string TitleNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// The gravity when it is not the standard one, as the legend line over the graphs names it.
std::string GravityTerm(const PendulumParameters& p) {
    const std::string note = GravityNote(p);
    return note.empty() ? "" : "  " + note;
}

// "name = value unit" of a title, or nothing for the swept parameter.
std::string TitleTerm(int parameter, int swept, double value) {
    if (parameter == swept) return "";
    return std::string("  ") + SweptSymbol(parameter) + " = " + TitleNumber(value) + " " +
           SweptUnit(parameter);
}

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

// Without a step length a period is one step; a ratio past the range of numbers (T0 = 1e307)
// is as many steps as there can be, so that the check refuses it.
int StepsPerPeriod(double T0, double dt) {
    if (!(dt > 0)) return 1;
    const double ratio = std::nearbyint(T0 / dt);
    if (!(ratio >= 1)) return 1;
    return ratio >= INT_MAX ? INT_MAX : static_cast<int>(ratio);
}

// The formula's result is pi itself when theta lies just below -pi; pi is -pi then. Far from
// zero (a swing driven past 1e16 rad) the formula's product cancels all its digits and can
// land anywhere; there the exact remainder of fmod takes its place, so the angle always lies
// in [-pi, pi).
double WrapAngle(double theta) {
    double wrapped = theta - TwoPi * std::floor((theta + Pi) / TwoPi);
    if (wrapped >= Pi) wrapped -= TwoPi;
    if (wrapped >= -Pi && wrapped < Pi) return wrapped;
    double rest = std::fmod(theta + Pi, TwoPi);
    if (rest < 0) rest += TwoPi;
    wrapped = rest - Pi;
    return wrapped >= -Pi && wrapped < Pi ? wrapped : -Pi;
}

SweepRequest DefaultSweep(const PendulumModel& model) {
    SweepRequest request;
    const double F0 = model.params.F0;
    request.to = F0 == 0 ? 2 : 2 * F0;
    return request;
}

SweepCheck TakeSweepFields(const PendulumModel& model, const double* v, SweepRequest& r) {
    const double code = std::nearbyint(v[SweepFieldParameter]);
    if (!(code >= int{SweepF0} && code <= int{SweepB}))
        return {SweepFieldParameter, "Parameter code must be 1, 2 or 3"};
    r.parameter = static_cast<int>(code);
    r.from = v[SweepFieldFrom];
    r.to = v[SweepFieldTo];
    const struct {
        SweepField field;
        long low, high;
        const char* name;
        int* into;
    } counts[] = {
        {SweepFieldValues, MinSweepValues, MaxSweepValues, "Number of values", &r.count},
        {SweepFieldTransient, 0, MaxPeriodCount, "Transient periods", &r.transient},
        {SweepFieldPlotted, 1, MaxPlottedPeriods, "Plotted periods", &r.plotted},
    };
    for (const auto& c : counts) {
        if (!WholeInRange(v[c.field], c.low, c.high))
            return {c.field, std::string(c.name) + " must be a whole number " +
                                 CountRangeText(c.low, c.high)};
        *c.into = static_cast<int>(v[c.field]);
    }
    return CheckSweep(model, r);
}

// The checks of a request as a whole; the model's at both ends of the sweep.
SweepCheck CheckSweep(const PendulumModel& model, const SweepRequest& r) {
    if (r.parameter < SweepF0 || r.parameter > SweepB)
        return {SweepFieldParameter, "Parameter code must be 1, 2 or 3"};
    if (!std::isfinite(r.from)) return {SweepFieldFrom, "From must be a finite number"};
    if (!std::isfinite(r.to)) return {SweepFieldTo, "To must be a finite number"};
    if (r.from == r.to) return {SweepFieldTo, "From and to must differ"};
    if (!CountInRange(r.count, MinSweepValues, MaxSweepValues))
        return {SweepFieldValues, "Number of values must be a whole number " +
                                      CountRangeText(MinSweepValues, MaxSweepValues)};
    if (!CountInRange(r.transient, 0, MaxPeriodCount))
        return {SweepFieldTransient,
                "Transient periods must be a whole number " + CountRangeText(0, MaxPeriodCount)};
    if (!CountInRange(r.plotted, 1, MaxPlottedPeriods))
        return {SweepFieldPlotted,
                "Plotted periods must be a whole number " + CountRangeText(1, MaxPlottedPeriods)};
    for (SweepField end : {SweepFieldFrom, SweepFieldTo}) {
        const double value = end == SweepFieldFrom ? r.from : r.to;
        const std::string problem = LongRunProblem(SweptModel(model, r.parameter, value));
        if (!problem.empty()) return {end, problem};
    }
    return {};
}

double SweepValue(const SweepRequest& r, int i) {
    if (i >= r.count - 1) return r.to;
    return r.from + (r.to - r.from) * i / (r.count - 1);
}

PendulumModel SweptModel(const PendulumModel& model, int parameter, double value) {
    PendulumModel swept = model;
    if (parameter >= SweepF0 && parameter <= SweepB) swept.params.*SweptFields[parameter] = value;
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
        return std::string("The motion at ") + SweptSymbol(parameter) + " = " +
               NumberText(column.value) + " leaves the range of numbers in period " + period;
    }
    return "";
}

// Each number in the fewest digits that read back as the same double, as the run's CSV.
std::string SectionCsvText(const LongRunJob& job) {
    std::string text = "k,t,theta,omega\n";
    const double T0 = LongRunModel(job).params.T0;
    const PeriodSample* samples = SectionSamples(job);
    for (int i = 0; i < SectionSamplesReady(job); i++) {
        const long k = LongRunTransient(job) + i + 1;
        text += std::to_string(k) + "," + NumberText(k * T0) + "," + NumberText(samples[i].theta) +
                "," + NumberText(samples[i].omega) + "\n";
    }
    return text;
}

std::string SweepCsvText(const LongRunJob& job) {
    std::string text = "value,k,theta,omega\n";
    for (int i = 0; i < LongRunColumnCount(job); i++) {
        if (!LongRunColumnReady(job, i)) continue;
        const LongRunColumn& column = LongRunColumnAt(job, i);
        const std::string value = NumberText(column.value) + ",";
        long k = LongRunTransient(job);
        for (const PeriodSample& sample : column.samples)
            text += value + std::to_string(++k) + "," + NumberText(sample.theta) + "," +
                    NumberText(sample.omega) + "\n";
    }
    return text;
}

std::string SectionParametersText(int transient, int periods) {
    return "transient = " + std::to_string(transient) +
           " periods\nperiods = " + std::to_string(periods) + " periods\n";
}

std::string LongRunTitle(const LongRunJob& job) {
    const PendulumModel& model = LongRunModel(job);
    const PendulumParameters& p = model.params;
    const int swept = LongRunParameter(job);
    const int kind =
        model.dampingKind >= Viscous && model.dampingKind <= UserDefined ? model.dampingKind : 0;
    return std::string(swept == 0 ? "Poincare section" : "Bifurcation diagram") +
           TitleTerm(SweepB, swept, p.b) + TitleTerm(SweepF0, swept, p.F0) +
           TitleTerm(SweepT0, swept, p.T0) + "  " + DampingNames[kind] + GravityTerm(p);
}

const char* SweptSymbol(int parameter) { return SweptRow(parameter).symbol; }
const char* SweptUnit(int parameter) { return SweptRow(parameter).unit; }

// The "name = value unit" lines of the parameter text, as the run's parameters have them.
std::string SweepParametersText(const SweepRequest& r) {
    const char* unit = SweptUnit(r.parameter);
    return std::string("sweep = ") + SweptSymbol(r.parameter) + "\n" +
           ParameterLine("from", r.from, unit) + ParameterLine("to", r.to, unit) +
           ParameterLine("values", r.count, "") +
           ParameterLine("transient", r.transient, "periods") +
           ParameterLine("plotted", r.plotted, "periods");
}
