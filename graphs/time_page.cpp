// time_page.cpp - page 1: the angle, the angular velocity and the three energies against
// time.
#include "time_page.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "animation.h"
#include "graphs.h"
#include "platform.h"
#include "tavolin_plot.h"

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
    {&MotionSeries::theta, 1, 1}, {&MotionSeries::omega, 2, 2}, {&MotionSeries::E, 3, 3},
    {&MotionSeries::PE, 3, 4},    {&MotionSeries::KE, 3, 5},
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
// Scale 3 and its axes from E, PE and KE together, so that no energy curve is clamped.
static void ScaleEnergyGraph(const RunsToDraw& runs) {
    const MotionSeries& s = runs.last;
    const double none = std::numeric_limits<double>::quiet_NaN();
    double tLo = none, tHi = none, eLo = none, eHi = none;
    WidenExtent(s.t, PointsPerRun, tLo, tHi);
    WidenExtent(s.E, PointsPerRun, eLo, eHi);
    WidenExtent(s.PE, PointsPerRun, eLo, eHi);
    WidenExtent(s.KE, PointsPerRun, eLo, eHi);
    AutoScaleBounds(3, tLo, tHi, eLo, eHi);
}

// Viewport v of page 1 painted, scaled to the runs with axes, and titled; or its frame,
// axes and titles restored over the animation's erasures.
static void DrawTimeGraphFrame(const RunsToDraw& runs, int v, FramePass pass) {
    const MotionSeries& s = runs.last;
    SetDrawColour(FrameColour);
    if (pass == FramePass::Restore) {
        RestoreFrame(v);
    } else {
        PaintViewport(v);
        if (v == 1) AutoScale(1, s.t, s.theta, PointsPerRun);
        if (v == 2) AutoScale(2, s.t, s.omega, PointsPerRun);
        if (v == 3) ScaleEnergyGraph(runs);
    }
    for (const TimeTitle& title : TimeTitles) {
        if (title.v != v) continue;
        SetDrawColour(Graphs.PlotColour[title.k]);
        LabelViewport(4, title.text);
    }
}

// Advances curve j (1 to 5) of page 1 to point i of the run.
static void PlotTimeStep(const MotionSeries& run, int i, int j) {
    const TimeCurve& c = TimeCurves[j - 1];
    PlotStep(run.t, run.*c.ys, c.v, c.k, i);
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The cleared screen with the three framed time graphs.
void DrawTimePageFrame(const RunsToDraw& runs) {
    ClearGraphicsScreen();
    for (int v = 1; v <= 3; v++) DrawTimeGraphFrame(runs, v, FramePass::Draw);
}

// The frames, axes, tic marks and titles of page 1 again, in the order of the page drawn at
// once, where the erasing crosses punched holes in them.
void RestoreTimePageFrames(const RunsToDraw& runs) {
    for (int v = 1; v <= 3; v++) DrawTimeGraphFrame(runs, v, FramePass::Restore);
}

// All five curves of the last run advance together, one point and one pause at a time.
void AnimateTimePage(const RunsToDraw& runs) {
    bool hurry = false;
    for (int i = 2; i <= PointsPerRun; i++) {
        for (int j = 1; j <= 5; j++) PlotTimeStep(runs.last, i, j);
        PauseAfterPoint(hurry);
    }
}

// Every curve of page 1 whole.
void RedrawTimeCurves(const RunsToDraw& runs) {
    for (const TimeCurve& c : TimeCurves) {
        UseViewport(c.v);
        SetDrawColour(Graphs.PlotColour[c.k]);
        UseScale(c.v);
        PlotCurve(runs.last.t, runs.last.*c.ys, PointsPerRun);
    }
}
