// animation.h - inside the graph display: the point-by-point step that both pages share
// (animation.cpp).
#pragma once

#include "tavolin_plot.h"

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
