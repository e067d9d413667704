// time_page.h - inside the graph display: page 1 (time_page.cpp).
#pragma once

#include "animation.h"

// The cleared screen with three framed graphs; the animation; the frames, axes and titles
// restored after it; the whole curves.
void DrawTimePageFrame(const RunsToDraw& runs);
// The kept runs' curves of page 1 whole: theta, omega and E, each run in its colour.
void DrawKeptTimeCurves(const RunsToDraw& runs);
void AnimateTimePage(const RunsToDraw& runs, bool drawSteps);
void RestoreTimePageFrames(const RunsToDraw& runs);
void RedrawTimeCurves(const RunsToDraw& runs);
