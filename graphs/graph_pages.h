// graph_pages.h - inside the graph display: the passes of the two pages and the
// point-by-point step they share.
#pragma once

#include "toolkit/plot/curve_array.h"

constexpr int FrameColour = 7;  // light grey: outlines, axes and the pendulum's box

// Page 1 (time_page.cpp): cleared screen with three framed graphs; the animation; frames,
// axes and titles restored after it; whole curves.
void DrawTimePageFrame();
void AnimateTimePage();
void RestoreTimePageFrames();
void RedrawTimeCurves();

// Page 2 (phase_page.cpp): frames and labels; the animation; frames, axes and labels
// restored after it; whole curves; the pendulum's box with the pendulum at point i.
void DrawPhasePageFrame();
void AnimatePhasePage();
void RestorePhasePageFrames();
void RedrawPhaseCurves();
void ShowPendulum(int i);

// Viewport v's outline and the axes last drawn under scale v, again in the frame colour
// (pages.cpp).
void RestoreFrame(int v);
// Advances the curve of ys against xs in viewport and scale v, colour index k, to point i
// (2 to 400), with a cross running one point ahead.
void PlotStep(const CurveArray& xs, const CurveArray& ys, int v, int k, int i);
// A diagonal 7x7 cross at a world point of the current viewport and scale, current colour.
void DrawCross(double x, double y);
// The pause after one animated point; once Esc is typed, hurry turns true and the rest of
// the page goes without pauses.
void PauseAfterPoint(bool& hurry);
