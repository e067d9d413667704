// animation.cpp - the step both graph pages animate with: a curve advanced by one point with
// a running cross, and the pause after each point that Esc cuts short.
#include "animation.h"

#include <algorithm>
#include <cstdint>

#include "graphs.h"
#include "platform.h"
#include "simulation.h"
#include "tavolin_plot.h"

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Takes Esc when it is the next buffered key; any other key stays for the graph menu.
static bool EscapeTyped() {
    if (PeekKeyCode() != KeyEscape) return false;
    ReadKeyCode();
    return true;
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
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

// The outline and the recorded axes only: nothing is repainted, and axes refused when the
// frame was drawn are not refused again.
void RestoreFrame(int v) {
    SetDrawColour(FrameColour);
    OutlineViewport(v);
    UseScale(v);
    RedrawAxes();
}

// Pauses timeDelay ms (a negative delay counts as 0) until Esc asks for the rest at once.
void PauseAfterPoint(bool& hurry) {
    if (hurry) return;
    hurry = EscapeTyped();
    if (!hurry) Pause(std::max<int>(0, Simulation.timeDelay));
}
