// time_page.cpp - page 1: the angle, the angular velocity and the three energies against
// time, and the point-by-point step shared with the phase page.
#include <cmath>
#include <cstdint>
#include <limits>

#include "graphs/graph_pages.h"
#include "graphs/graphs.h"
#include "platform/surface.h"
#include "simulation/simulation.h"
#include "toolkit/plot/tavolin_plot.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
// A curve of page 1: series against t in viewport (and scale) v, colour index k.
struct TimeCurve {
    CurveArray MotionSeries::*ys;
    int v;
    int k;
};

// In drawing order: PlotTimeStep's curves 1 to 5.
constexpr TimeCurve TimeCurves[] = {
    {&MotionSeries::theta, 1, 1},
    {&MotionSeries::omega, 2, 2},
    {&MotionSeries::E, 3, 3},
    {&MotionSeries::PE, 3, 4},
    {&MotionSeries::KE, 3, 5},
};

// A title written inside the top of viewport v in colour index k.
struct TimeTitle {
    int v;
    int k;
    const char* text;
};

// The three energy titles have 30 characters each and share one centre, so that they
// combine into one line with each name in its curve's colour.
constexpr TimeTitle TimeTitles[] = {
    {1, 1, "theta vs time"},
    {2, 2, "omega vs time"},
    {3, 3, "E vs t                        "},
    {3, 4, "           PE vs t            "},
    {3, 5, "                       KE vs t"},
};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Widens lo..hi to the finite values of points 1 to 400; a NaN bound takes the first value.
static void WidenExtent(const CurveArray& s, double& lo, double& hi) {
    for (int i = 1; i <= PointsPerRun; i++) {
        if (!std::isfinite(s[i])) continue;
        if (std::isnan(lo) || s[i] < lo) lo = s[i];
        if (std::isnan(hi) || s[i] > hi) hi = s[i];
    }
}

// Scale 3 and its axes from E, PE and KE together, so that no energy curve is clamped.
static void ScaleEnergyGraph() {
    const MotionSeries& s = Simulation.series;
    const double none = std::numeric_limits<double>::quiet_NaN();
    double tLo = none, tHi = none, eLo = none, eHi = none;
    WidenExtent(s.t, tLo, tHi);
    WidenExtent(s.E, eLo, eHi);
    WidenExtent(s.PE, eLo, eHi);
    WidenExtent(s.KE, eLo, eHi);
    AutoScaleBounds(3, tLo, tHi, eLo, eHi);
}

// Viewport v of page 1 painted, scaled to its data with axes, and titled; or, again, its
// frame, axes and titles restored over the animation's erasures.
static void DrawTimeGraphFrame(int v, bool again) {
    const MotionSeries& s = Simulation.series;
    SetDrawColour(FrameColour);
    if (again) {
        RestoreFrame(v);
    } else {
        PaintViewport(v);
        if (v == 1) AutoScale(1, s.t, s.theta, PointsPerRun);
        if (v == 2) AutoScale(2, s.t, s.omega, PointsPerRun);
        if (v == 3) ScaleEnergyGraph();
    }
    for (const TimeTitle& title : TimeTitles) {
        if (title.v != v) continue;
        SetDrawColour(Graphs.PlotColour[title.k]);
        LabelViewport(4, title.text);
    }
}

// Advances curve j (1 to 5) of page 1 to point i.
static void PlotTimeStep(int i, int j) {
    const TimeCurve& c = TimeCurves[j - 1];
    PlotStep(Simulation.series.t, Simulation.series.*c.ys, c.v, c.k, i);
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The cleared screen with the three framed time graphs.
void DrawTimePageFrame() {
    ClearGraphicsScreen();
    for (int v = 1; v <= 3; v++) DrawTimeGraphFrame(v, false);
}

// The frames, axes, tic marks and titles of page 1 again, in the order of the page drawn at
// once, where the erasing crosses punched holes in them.
void RestoreTimePageFrames() {
    for (int v = 1; v <= 3; v++) DrawTimeGraphFrame(v, true);
}

// All five curves advance together, one point and one pause at a time.
void AnimateTimePage() {
    bool hurry = false;
    for (int i = 2; i <= PointsPerRun; i++) {
        for (int j = 1; j <= 5; j++) PlotTimeStep(i, j);
        PauseAfterPoint(hurry);
    }
}

// Every curve of page 1 whole.
void RedrawTimeCurves() {
    for (const TimeCurve& c : TimeCurves) {
        UseViewport(c.v);
        SetDrawColour(Graphs.PlotColour[c.k]);
        UseScale(c.v);
        PlotCurve(Simulation.series.t, Simulation.series.*c.ys, PointsPerRun);
    }
}

// Erases the cross at point i, draws the piece from i - 1 to i and puts the cross on i + 1.
void PlotStep(const CurveArray& xs, const CurveArray& ys, int v, int k, int i) {
    UseViewport(v);
    UseScale(v);
    SetDrawColour(Tavolin.BackgroundColour);
    DrawCross(xs[i], ys[i]);
    SetDrawColour(Graphs.PlotColour[k]);
    PlotLine(xs[i - 1], ys[i - 1], xs[i], ys[i]);
    if (i < PointsPerRun) DrawCross(xs[i + 1], ys[i + 1]);
}

// Two diagonals of 7 pixels through the point.
void DrawCross(double x, double y) {
    int16_t px = 0, py = 0;
    WorldToScreen(x, y, px, py);
    DrawLine(px + 3, py + 3, px - 3, py - 3);
    DrawLine(px + 3, py - 3, px - 3, py + 3);
}
