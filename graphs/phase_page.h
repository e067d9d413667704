// phase_page.h - inside the graph display: page 2 (phase_page.cpp).
#pragma once

#include "animation.h"

// Frames and labels; the animation; the frames, axes and labels restored after it; the
// whole curves; the pendulum's box with the pendulum at point i.
void DrawPhasePageFrame(const RunsToDraw& runs);
// The kept runs' three curves of page 2 whole, each run in its colour; not the pendulum.
void DrawKeptPhaseCurves(const RunsToDraw& runs);
void AnimatePhasePage(const RunsToDraw& runs, bool drawSteps);
void RestorePhasePageFrames(const RunsToDraw& runs);
void RedrawPhaseCurves(const RunsToDraw& runs);
void ShowPendulum(const MotionSeries& run, int i);
