// measure.cpp - the period, amplitude, damping ratio and energy change of a run, read from the
// crests of its angle, and the one message line that shows them.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "simulation.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

constexpr double LargestFixed = 1e5;  // from here on a number is written with a power of ten

struct Crest {
    double t;      // s
    double theta;  // rad
};

// How the parts of the line are spelt and joined.
struct LineLayout {
    const char* amplitudeLabel;
    const char* gap;  // between the parts
    bool smallSwing;  // the small-swing period beside the period
};

// From the most spelt out to the shortest; the first that fits the line is used, so a usual
// run reads "Period 2.008 s (small swing 2.007 s)  Ampl. 0.1000 rad  Ratio 1.0000  dE -0.00 %".
constexpr LineLayout Layouts[] = {{"Amplitude", "  ", true},
                                  {"Ampl.", "  ", true},
                                  {"Ampl.", " ", true},
                                  {"Amplitude", "  ", false},
                                  {"Ampl.", " ", false}};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// A result that is not a finite number is one that cannot be measured.
double Measured(double value) { return std::isfinite(value) ? value : NAN; }

// The top of the parabola through the crest point i and its two neighbours, the point itself
// when that top is not a finite number (equal times, numbers out of range).
Crest RefinedCrest(const MotionSeries& s, int i) {
    const double d0 = s.t[i - 1] - s.t[i], d2 = s.t[i + 1] - s.t[i];
    const double a0 = s.theta[i - 1] - s.theta[i], a2 = s.theta[i + 1] - s.theta[i];
    // theta - theta[i] = B u + A u^2, u = t - t[i], through both neighbours
    const double A = (a0 / d0 - a2 / d2) / (d0 - d2);
    const double B = a0 / d0 - A * d0;
    const Crest top{s.t[i] - B / (2 * A), s.theta[i] - B * B / (4 * A)};
    if (std::isfinite(top.t) && std::isfinite(top.theta)) return top;
    return {s.t[i], s.theta[i]};
}

// The factor from one crest to the next, from crests of one sign only.
double CrestRatio(double first, double last, int crests) {
    const bool oneSign = (first > 0 && last > 0) || (first < 0 && last < 0);
    if (!oneSign) return NAN;
    return std::pow(last / first, 1.0 / (crests - 1));
}

double EnergyChange(const MotionSeries& s) {
    if (s.E[2] == 0) return NAN;
    return 100 * (s.E[PointsPerRun] - s.E[2]) / std::fabs(s.E[2]);
}

double SmallSwingPeriod(const PendulumParameters& p) {
    return TwoPi * std::sqrt(p.I / ((p.m * p.g) * p.R));
}

std::string Printed(const char* format, double value) {
    char text[40];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// In the fixed form up to LargestFixed, beyond it with a power of ten and as many decimals,
// so that a number is never cut or widened past its place on the line.
std::string FixedOrPowered(const char* fixed, const char* powered, double value) {
    return Printed(std::fabs(value) < LargestFixed ? fixed : powered, value);
}

// The parts of the line in the order shown, a part left out when its value is not finite.
std::vector<std::string> LineParts(const RunMeasurement& m, const LineLayout& layout) {
    std::vector<std::string> parts;
    std::string period;
    if (m.crests < 2)
        period = "Period: fewer than two crests in this run";
    else if (std::isfinite(m.period))
        period = "Period " + Printed("%#.4g", m.period) + " s";
    if (layout.smallSwing && std::isfinite(m.smallSwingPeriod))
        period += (period.empty() ? "" : " ") +
                  ("(small swing " + Printed("%#.4g", m.smallSwingPeriod) + " s)");
    if (!period.empty()) parts.push_back(period);
    if (std::isfinite(m.amplitude))
        parts.push_back(std::string(layout.amplitudeLabel) + " " +
                        FixedOrPowered("%.4f", "%.4e", m.amplitude) + " rad");
    if (std::isfinite(m.ratio)) parts.push_back("Ratio " + FixedOrPowered("%.4f", "%.4e", m.ratio));
    if (std::isfinite(m.energyChange))
        parts.push_back("dE " + FixedOrPowered("%+.2f", "%+.2e", m.energyChange) + " %");
    return parts;
}

std::string Joined(const std::vector<std::string>& parts, const char* gap) {
    std::string line;
    for (const std::string& part : parts) line += (line.empty() ? "" : gap) + part;
    return line;
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Crests where theta stops rising, theta[i-1] < theta[i] >= theta[i+1]; the period is the
// mean spacing of their refined times, as a length of time whichever way time runs.
RunMeasurement MeasureRun(const MotionSeries& s, const PendulumParameters& params) {
    RunMeasurement m{0,   NAN, Measured(SmallSwingPeriod(params)),
                     NAN, NAN, Measured(EnergyChange(s))};
    Crest first{}, last{};
    for (int i = 2; i < PointsPerRun; i++) {
        if (!(s.theta[i - 1] < s.theta[i] && s.theta[i] >= s.theta[i + 1])) continue;
        last = RefinedCrest(s, i);
        if (m.crests++ == 0) first = last;
    }
    if (m.crests >= 1) m.amplitude = Measured(last.theta);
    if (m.crests >= 2) {
        m.period = Measured(std::fabs(last.t - first.t) / (m.crests - 1));
        m.ratio = Measured(CrestRatio(first.theta, last.theta, m.crests));
    }
    return m;
}

// The most spelt-out layout that fits; when none does, the last parts go.
std::string MeasurementText(const RunMeasurement& m, size_t width) {
    for (const LineLayout& layout : Layouts) {
        const std::string line = Joined(LineParts(m, layout), layout.gap);
        if (line.size() <= width) return line;
    }
    const LineLayout& shortest = Layouts[std::size(Layouts) - 1];
    std::vector<std::string> parts = LineParts(m, shortest);
    while (!parts.empty() && Joined(parts, shortest.gap).size() > width) parts.pop_back();
    return Joined(parts, shortest.gap);
}
