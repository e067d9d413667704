// phase_page.cpp - page 2: the angle against the angular momentum, its two companion
// graphs, and the small pendulum that swings in step with the plotting.
#include "phase_page.h"

#include <cmath>
#include <cstdint>

#include "animation.h"
#include "graphs.h"
#include "platform.h"
#include "tavolin_plot.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
// A curve of page 2: ys against xs in viewport (and scale) v, colour index k.
struct PhaseCurve {
    CurveArray MotionSeries::*xs;
    CurveArray MotionSeries::*ys;
    int v;
    int k;
};

// In drawing order: the phase plane, theta against t (time upwards), L against t.
constexpr PhaseCurve PhaseCurves[] = {
    {&MotionSeries::theta, &MotionSeries::angularMomentum, 4, 6},
    {&MotionSeries::theta, &MotionSeries::t, 5, 1},
    {&MotionSeries::t, &MotionSeries::angularMomentum, 6, 2},
};

constexpr int PendulumViewport = 7;  // viewport and scale of the pendulum picture
constexpr double RodLength = 0.75;   // world units of scale 7, pivot at (0, 0)
constexpr double BobCentre = 0.85;   // the bob touches the rod's end
constexpr double BobRadius = 0.1;
constexpr int SolidFill = 1;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// The bob as an ellipse whose radii follow the width and height of the viewport separately.
static void DrawBob(double cx, double cy, double r, int colour) {
    int16_t px1 = 0, py1 = 0, px2 = 0, py2 = 0;
    WorldToScreen(cx, cy, px1, py1);
    WorldToScreen(cx + r, cy + r, px2, py2);
    SetFill(SolidFill, colour);
    DrawFilledEllipse(px1, py1, px2 - px1, py1 - py2);
}

// Rod and bob in the direction (x, y), in the current drawing colour.
static void DrawPendulum(double x, double y) {
    const int c = GetDrawColour();
    PlotLine(0, 0, RodLength * x, RodLength * y);
    DrawBob(BobCentre * x, BobCentre * y, BobRadius, c);
}

// The square frame of the pendulum, on the edges of its viewport, under its own scale
// whatever scale the drawing before it left current.
static void DrawPendulumBox() {
    UseViewport(PendulumViewport);
    UseScale(PendulumViewport);
    SetDrawColour(FrameColour);
    PlotLine(-1, -1, -1, 1);
    PlotLine(-1, 1, 1, 1);
    PlotLine(1, 1, 1, -1);
    PlotLine(1, -1, -1, -1);
}

// Moves the pendulum from point i - 1 to point i of the run: only its own old picture is
// erased.
static void PendulumStep(const MotionSeries& run, int i) {
    const double oldTheta = run.theta[i - 1];
    UseViewport(PendulumViewport);
    UseScale(PendulumViewport);
    SetDrawColour(Tavolin.BackgroundColour);
    DrawPendulum(std::sin(oldTheta), -std::cos(oldTheta));
    ShowPendulum(run, i);
}

// Viewports 4 to 7 painted, scaled to the runs with axes and labelled; or their frames, axes
// and labels restored over the animation's erasures, in the same order.
static void DrawPhaseFrames(const RunsToDraw& runs, FramePass pass) {
    const bool restore = pass == FramePass::Restore;
    SetDrawColour(FrameColour);
    if (restore) {
        RestoreFrame(4);
    } else {
        PaintViewport(4);
        ScaleToRuns(4, runs, &MotionSeries::theta, &MotionSeries::angularMomentum);
    }
    SetDrawColour(Graphs.PlotColour[1]);
    LabelViewport(3, "Angle (rad)");
    SetDrawColour(Graphs.PlotColour[2]);
    LabelViewport(0, " Angular Momentum (kg m^2/sec)");
    SetDrawColour(Graphs.PlotColour[6]);
    LabelViewport(4, "Phase Plane");
    SetDrawColour(FrameColour);
    if (restore) {
        RestoreFrame(5);
        RestoreFrame(6);
    } else {
        PaintViewport(5);
        ScaleToRuns(5, runs, &MotionSeries::theta, &MotionSeries::t);
        PaintViewport(6);
        ScaleToRuns(6, runs, &MotionSeries::t, &MotionSeries::angularMomentum);
    }
    // Axes crossing at (1, 1) lie on the right and top edges, with tics at -1, 0 and 1.
    SetDrawColour(FrameColour);
    if (restore) {
        RestoreFrame(PendulumViewport);
    } else {
        PaintViewport(PendulumViewport);
        MakeScale(PendulumViewport, -1, 1, -1, 1);
        DrawAxes(1, 1, 1, 1);
    }
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The cleared screen with the framed, scaled and labelled viewports 4 to 7.
void DrawPhasePageFrame(const RunsToDraw& runs) {
    ClearGraphicsScreen();
    DrawPhaseFrames(runs, FramePass::Draw);
}

// The frames, axes, tic marks and labels of page 2 again, in the order of the page drawn at
// once, where the erasing crosses and the erasing pendulum punched holes in them.
void RestorePhasePageFrames(const RunsToDraw& runs) { DrawPhaseFrames(runs, FramePass::Restore); }

// The three curves of the last run and its pendulum advance together, one point and one
// pause at a time; the pauses alone where no one sees the steps.
void AnimatePhasePage(const RunsToDraw& runs, bool drawSteps) {
    const MotionSeries& run = runs.last;
    bool hurry = false;
    for (int i = 2; i <= PointsPerRun; i++) {
        if (drawSteps) {
            for (const PhaseCurve& c : PhaseCurves) PlotStep(run.*c.xs, run.*c.ys, c.v, c.k, i);
            PendulumStep(run, i);
        }
        PauseAfterPoint(hurry);
    }
}

void DrawKeptPhaseCurves(const RunsToDraw& runs) {
    for (const PhaseCurve& c : PhaseCurves) DrawKeptCurves(runs, c.v, c.xs, c.ys);
}

// Every curve of page 2 whole, the kept runs' under the last run's.
void RedrawPhaseCurves(const RunsToDraw& runs) {
    DrawKeptPhaseCurves(runs);
    for (const PhaseCurve& c : PhaseCurves) {
        UseViewport(c.v);
        SetDrawColour(Graphs.PlotColour[c.k]);
        UseScale(c.v);
        PlotCurve(runs.last.*c.xs, runs.last.*c.ys, PointsPerRun);
    }
}

// The box and the pendulum at point i of the run; theta 0 hangs straight down, positive
// swings right.
void ShowPendulum(const MotionSeries& run, int i) {
    const double theta = run.theta[i];
    DrawPendulumBox();
    SetDrawColour(Graphs.PlotColour[7]);
    DrawPendulum(std::sin(theta), -std::cos(theta));
}
