// animation.h - inside the graph display: what both pages share, the runs they draw and the
// point-by-point step (animation.cpp).
#pragma once

#include <span>

#include "graphs.h"
#include "simulation.h"
#include "tavolin_plot.h"

// The runs a page of runs draws, passed down to every function that scales, animates or
// draws them: the last run, animated, with its model, and the kept runs, drawn whole before
// it, each in its colour.
struct RunsToDraw {
    const MotionSeries& last;
    PendulumModel model;
    std::span<const KeptRun> kept;
};

// A series of a run, for the curves that a page draws of every run.
using RunSeries = CurveArray MotionSeries::*;

// A page's frames: drawn (painted, scaled to the runs, with axes and titles), or restored
// after the animation (the outlines, the recorded axes and the titles over its erasures).
enum class FramePass { Draw, Restore };

// Scale v fitted to xs against ys of every run drawn, made current, with its axes; with
// no kept run, AutoScale's scale of the last run.
void ScaleToRuns(int v, const RunsToDraw& runs, RunSeries xs, RunSeries ys);
// Widens lo..hi to the values of the series in every run drawn.
void WidenToRuns(const RunsToDraw& runs, RunSeries series, double& lo, double& hi);
// The curve of ys against xs of each kept run, whole, in viewport and scale v.
void DrawKeptCurves(const RunsToDraw& runs, int v, RunSeries xs, RunSeries ys);
// Advances the curve of ys against xs in viewport and scale v, colour index k, to point i
// (2 to 400), with a cross running one point ahead.
void PlotStep(const CurveArray& xs, const CurveArray& ys, int v, int k, int i);
// Viewport v's outline and the axes last drawn under scale v, again in the frame colour,
// over what the animation drew and erased inside.
void RestoreFrame(int v);
// The page's time base: called as the page starts to be drawn.
void StartPace();
// The pause after one animated point, timed from the page's start; once Esc is typed, hurry
// turns true and the rest of the page goes without pauses. Space holds the page until Space
// again (or Esc).
void PauseAfterPoint(bool& hurry);
// After the final pass: returns once the finished page is on the screen, at the page's end.
void FinishPace();
