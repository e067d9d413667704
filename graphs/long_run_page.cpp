// long_run_page.cpp - the two pages of a long run, each one full-page graph: the Poincare
// section (theta against omega once per drive period) and the bifurcation diagram (the
// sampled theta of every value of a sweep). The run goes on in the background while its page
// waits and draws; the message line says how far it is.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "animation.h"
#include "graphs.h"
#include "long_run.h"
#include "platform.h"
#include "tavolin_plot.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

constexpr double Pi = TwoPi / 2;
constexpr int PointColourIndex = 6;  // the phase plane's colour
constexpr int PollMs = 10;           // a wait for the run between two looks at the keys
constexpr int Animated = 399;        // the pauses of a page, as the run's pages have

// One axis of the page: its bounds and the spacing of its tics, crossed by the other at
// `cross`.
struct PageAxis {
    double min, max, spacing, cross;
};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// The power of ten that divides an extent into 1 to 10 units.
double PowerOfTenSpacing(double extent) {
    double f = 1;
    while (extent > 10 * f && f < 1e300) f *= 10;
    while (extent < f && extent > 0 && f > 1e-300) f /= 10;
    return f;
}

// An axis fitted to lo..hi as the automatic scale fits one: bounds on whole multiples of a
// power of ten, widened by 1 each way when the extent is too small to draw, crossed at 0
// when 0 lies inside.
PageAxis FittedAxis(double lo, double hi) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) lo = -1, hi = 1;
    if (lo > hi) std::swap(lo, hi);
    if (hi - lo < 1e-6 * std::max(1.0, std::fabs(hi))) lo -= 1, hi += 1;
    const double f = PowerOfTenSpacing(hi - lo);
    PageAxis axis{f * std::floor(lo / f), f * std::ceil(hi / f), f, 0};
    if (!(axis.min <= 0 && 0 <= axis.max)) axis.cross = axis.min;
    return axis;
}

// theta from -pi to pi with tics a radian apart from 0.
PageAxis AngleAxis() { return {-Pi, Pi, 1, 0}; }

// An axis's title and its name and unit for the read-out.
struct AxisName {
    std::string name, unit;
};

// The cleared page: the graph framed, scaled and labelled, the title above it.
void DrawPageFrame(const LongRunJob& job, const PageAxis& x, const PageAxis& y,
                   const AxisName& xName, const AxisName& yName) {
    ClearGraphicsScreen();
    MakeViewport(LongRunViewport, 0.14, 0.98, 0.1, 0.86);
    SetDrawColour(FrameColour);
    PaintViewport(LongRunViewport);
    MakeScale(LongRunViewport, x.min, x.max, y.min, y.max);
    DrawAxes(x.cross, y.cross, x.spacing, y.spacing);
    SetDrawColour(Graphs.PlotColour[PointColourIndex]);
    LabelViewport(3, xName.name + " (" + xName.unit + ")");
    LabelViewport(0, yName.name + " (" + yName.unit + ")");
    LabelViewport(2, LongRunTitle(job));
    Graphs.AxisName[LongRunViewport] = {"", xName.name, yName.name};
    Graphs.AxisUnit[LongRunViewport] = {"", xName.unit, yName.unit};
}

// One sample as one pixel of the page's colour.
void PlotSample(double x, double y) {
    int16_t px = 0, py = 0;
    WorldToScreen(x, y, px, py);
    DrawLine(px, py, px, py);
}

void UsePage() {
    UseViewport(LongRunViewport);
    UseScale(LongRunViewport);
    SetDrawColour(Graphs.PlotColour[PointColourIndex]);
}

// The part done on the message line when it changed. A script's session leaves it out: it
// depends on the machine's speed, and the session's trace would with it.
void ShowProgress(const std::string& what, int percent, int& shown) {
    if (ScriptActive() || percent == shown) return;
    ShowMessage(what + std::to_string(percent) + " %  (Esc stops)");
    shown = percent;
}

// Lets the run go on until it is done, Esc stops it, or (more than 0) until `until` samples
// of the section are there; the message line says how far it is.
void AwaitRun(LongRunJob& job, const std::string& what, int until = 0) {
    int shown = -1;
    while (!AdvanceLongRun(job, PollMs)) {
        if (until > 0 && SectionSamplesReady(job) >= until) return;
        if (TakeBufferedKey(KeyEscape)) {
            StopLongRun(job);
            break;
        }
        ShowProgress(what, LongRunPercent(job), shown);
        Pause(0);
    }
}

// The run's end on the message line: why it stopped early, with a beep, or nothing.
void ShowRunEnd(const LongRunJob& job) {
    const std::string reason = LongRunRangeReason(job);
    ShowMessage(reason);
    if (!reason.empty()) Beep();
}

// omega of the section's samples, which the page is scaled to.
PageAxis OmegaAxis(const LongRunJob& job) {
    const PeriodSample* samples = SectionSamples(job);
    const int n = SectionSamplesReady(job);
    double lo = NAN, hi = NAN;
    for (int i = 0; i < n; i++) {
        lo = i == 0 ? samples[i].omega : std::min(lo, samples[i].omega);
        hi = i == 0 ? samples[i].omega : std::max(hi, samples[i].omega);
    }
    return FittedAxis(lo, hi);
}

void DrawSectionFrame(const LongRunJob& job) {
    DrawPageFrame(job, AngleAxis(), OmegaAxis(job), {"theta", "rad"}, {"omega", "rad/s"});
}

void PlotSectionSamples(const LongRunJob& job, int from, int to) {
    const PeriodSample* samples = SectionSamples(job);
    UsePage();
    for (int i = from; i < to; i++) PlotSample(samples[i].theta, samples[i].omega);
}

// The sweep's values across, whichever way the sweep ran.
PageAxis ValueAxis(const LongRunJob& job) {
    const int last = LongRunColumnCount(job) - 1;
    PageAxis axis = FittedAxis(LongRunColumnAt(job, 0).value, LongRunColumnAt(job, last).value);
    axis.cross = axis.min;
    return axis;
}

void DrawDiagramFrame(const LongRunJob& job) {
    const int parameter = LongRunParameter(job);
    DrawPageFrame(job, ValueAxis(job), AngleAxis(), {SweptSymbol(parameter), SweptUnit(parameter)},
                  {"theta", "rad"});
}

void PlotColumn(const LongRunJob& job, int i) {
    const LongRunColumn& column = LongRunColumnAt(job, i);
    UsePage();
    for (const PeriodSample& sample : column.samples) PlotSample(column.value, sample.theta);
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The whole section first, since omega is scaled to it; then its samples in the order
// computed over the pauses of the page, a share of them before each.
void DrawSectionPage(LongRunJob& job) {
    AwaitRun(job, "The section: ");
    ShowMessage("");
    Graphs.page = SectionPage;
    DrawSectionFrame(job);
    const int n = SectionSamplesReady(job);
    StartPace();
    bool hurry = false;
    int drawn = 0;
    for (int pause = 1; pause <= Animated && !hurry; pause++) {
        const int next = static_cast<int>(static_cast<long>(n) * pause / Animated);
        PlotSectionSamples(job, drawn, next);
        drawn = next;
        PauseAfterPoint(hurry);
    }
    PlotSectionSamples(job, drawn, n);
    FinishPace();
    ShowRunEnd(job);
}

// Columns are drawn as they are finished, in whatever order the workers finish them.
void DrawDiagramPage(LongRunJob& job) {
    Graphs.page = DiagramPage;
    DrawDiagramFrame(job);
    std::vector<char> drawn(LongRunColumnCount(job), 0);
    int shown = -1;
    for (bool done = false; !done;) {
        done = AdvanceLongRun(job, PollMs);
        for (int i = 0; i < LongRunColumnCount(job); i++)
            if (!drawn[i] && LongRunColumnReady(job, i)) PlotColumn(job, i), drawn[i] = 1;
        if (done) break;
        if (TakeBufferedKey(KeyEscape)) StopLongRun(job);
        ShowProgress("The sweep: ", LongRunPercent(job), shown);
        Pause(0);
    }
    ShowRunEnd(job);
}

// What the run holds, drawn at once.
void RedrawLongRunPage(const LongRunJob& job) {
    if (LongRunParameter(job) == 0) {
        Graphs.page = SectionPage;
        DrawSectionFrame(job);
        PlotSectionSamples(job, 0, SectionSamplesReady(job));
        return;
    }
    Graphs.page = DiagramPage;
    DrawDiagramFrame(job);
    for (int i = 0; i < LongRunColumnCount(job); i++)
        if (LongRunColumnReady(job, i)) PlotColumn(job, i);
}
