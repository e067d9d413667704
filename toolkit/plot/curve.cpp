// curve.cpp - a whole curve drawn in world coordinates, on the automatic scale fitted to it
// when that is the current one.
#include <algorithm>

#include "platform.h"
#include "tavolin_plot.h"

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The polyline through points 1 to n in the current viewport; scale 0 is fitted to the data first.
void PlotCurve(const CurveArray& xs, const CurveArray& ys, int n) {
    const int count = std::clamp(n, 0, CurveCapacity);
    const Viewport& v = TavolinPlot.viewports[TavolinPlot.CurrentViewport];
    SetDrawingArea(v.x1, v.y1, v.x2, v.y2, true);
    if (TavolinPlot.CurrentScale == 0) AutoScale(0, xs, ys, count);
    int16_t px, py;
    WorldToScreen(xs[1], ys[1], px, py);
    MovePen(px, py);
    for (int i = 2; i <= count; ++i) {
        WorldToScreen(xs[i], ys[i], px, py);
        DrawTo(px, py);
    }
}
