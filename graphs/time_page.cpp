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
// A curve of page 1: series against t in viewport (and scale) v, colour index k; kept runs
// show it too, or only the last run, so that the energy graph stays readable.
struct TimeCurve {
    CurveArray MotionSeries::*ys;
    int v;
    int k;
    bool kept;
};

// In drawing order: PlotTimeStep's curves 1 to 5.
constexpr TimeCurve TimeCurves[] = {
    {&MotionSeries::theta, 1, 1, true}, {&MotionSeries::omega, 2, 2, true},
    {&MotionSeries::E, 3, 3, true},     {&MotionSeries::PE, 3, 4, false},
    {&MotionSeries::KE, 3, 5, false},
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
// Scale 3 and its axes from every energy curve drawn, so that none is clamped.
static void ScaleEnergyGraph(const RunsToDraw& runs) {
    const MotionSeries& s = runs.last;
    const double none = std::numeric_limits<double>::quiet_NaN();
    double tLo = none, tHi = none, eLo = none, eHi = none;
    WidenToRuns(runs, &MotionSeries::t, tLo, tHi);
    WidenToRuns(runs, &MotionSeries::E, eLo, eHi);
    WidenExtent(s.PE, PointsPerRun, eLo, eHi);
    WidenExtent(s.KE, PointsPerRun, eLo, eHi);
    AutoScaleBounds(3, tLo, tHi, eLo, eHi);
}

// Viewport v of page 1 painted, scaled to the runs with axes, and titled; or its frame,
// axes and titles restored over the animation's erasures.
static void DrawTimeGraphFrame(const RunsToDraw& runs, int v, FramePass pass) {
    SetDrawColour(FrameColour);
    if (pass == FramePass::Restore) {
        RestoreFrame(v);
    } else {
        PaintViewport(v);
        if (v == 1) ScaleToRuns(1, runs, &MotionSeries::t, &MotionSeries::theta);
        if (v == 2) ScaleToRuns(2, runs, &MotionSeries::t, &MotionSeries::omega);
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

// All five curves of the last run advance together, one point and one pause at a time; the
// pauses alone where no one sees the steps.
void AnimateTimePage(const RunsToDraw& runs, bool drawSteps) {
    bool hurry = false;
    for (int i = 2; i <= PointsPerRun; i++) {
        if (drawSteps)
            for (int j = 1; j <= 5; j++) PlotTimeStep(runs.last, i, j);
        PauseAfterPoint(hurry);
    }
}

void DrawKeptTimeCurves(const RunsToDraw& runs) {
    for (const TimeCurve& c : TimeCurves)
        if (c.kept) DrawKeptCurves(runs, c.v, &MotionSeries::t, c.ys);
}

// Every curve of page 1 whole, the kept runs' under the last run's.
void RedrawTimeCurves(const RunsToDraw& runs) {
    DrawKeptTimeCurves(runs);
    for (const TimeCurve& c : TimeCurves) {
        UseViewport(c.v);
        SetDrawColour(Graphs.PlotColour[c.k]);
        UseScale(c.v);
        PlotCurve(runs.last.t, runs.last.*c.ys, PointsPerRun);
    }
}
