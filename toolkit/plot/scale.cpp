// scale.cpp - the numbered scales, the world-to-screen transform of the current viewport and
// scale, and lines drawn in world coordinates.
#include <array>
#include <cmath>
#include <string>

#include "platform.h"
#include "tavolin_plot.h"
#include "tavolin_ui.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
// The pixels per world unit of one axis, kept with the range and extent they were divided
// from: the animation transforms every point of every curve, and the division is the
// transform's slowest step, while a curve's viewport and scale stay the same for a page.
namespace {
struct AxisFactor {
    double range = 0;  // 0: none yet (an empty range never gets one)
    int pixels = 0;
    double perUnit = 0;
};
}  // namespace

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
// One factor for each axis of each viewport number.
static std::array<AxisFactor, TableSize> xFactors, yFactors;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Limits a coordinate to the range, maximum first; NaN counts as the minimum.
static double LimitToRange(double value, double lo, double hi) {
    if (std::isnan(value)) return lo;
    if (value > hi) value = hi;
    if (value < lo) value = lo;
    return value;
}

// Pixel offset of a world value along one axis of extent pixels; an empty range maps to 0.
// The factor is the same quotient whether divided now or before, so the pixel is too.
static int16_t AxisPixel(double offset, double range, int pixels, AxisFactor& factor) {
    if (range == 0) return 0;
    if (factor.range != range || factor.pixels != pixels) factor = {range, pixels, pixels / range};
    return RoundToInt16(factor.perUnit * offset);
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Stores a scale and makes it current; equal bounds are refused.
void MakeScale(int sNum, double xMin, double xMax, double yMin, double yMax) {
    if (xMin == xMax || yMin == yMax)
        FatalError("Error in definition of scale values for scale " + NumStr(sNum, 2, 0));
    CheckTableNumber(sNum, "scale", "sNum");
    TavolinPlot.scales[sNum] = Scale{xMin, yMin, xMax, yMax};
    TavolinPlot.CurrentScale = static_cast<int16_t>(sNum);
}

// Makes a scale current; nothing else changes.
void UseScale(int sNum) {
    CheckTableNumber(sNum, "scale", "sNum");
    TavolinPlot.CurrentScale = static_cast<int16_t>(sNum);
}

// Points outside the scale land on the nearest edge of the current viewport.
void WorldToScreen(double x, double y, int16_t& sx, int16_t& sy) {
    const Viewport& v = TavolinPlot.viewports[TavolinPlot.CurrentViewport];
    const Scale& s = TavolinPlot.scales[TavolinPlot.CurrentScale];
    const double xc = LimitToRange(x, s.xMin, s.xMax);
    const double yc = LimitToRange(y, s.yMin, s.yMax);
    sx =
        AxisPixel(xc - s.xMin, s.xMax - s.xMin, v.x2 - v.x1, xFactors[TavolinPlot.CurrentViewport]);
    sy =
        AxisPixel(s.yMax - yc, s.yMax - s.yMin, v.y2 - v.y1, yFactors[TavolinPlot.CurrentViewport]);
}

// A straight line between two world points in the drawing area already set.
void PlotLine(double xFrom, double yFrom, double xTo, double yTo) {
    int16_t x1, y1, x2, y2;
    WorldToScreen(xFrom, yFrom, x1, y1);
    WorldToScreen(xTo, yTo, x2, y2);
    DrawLine(x1, y1, x2, y2);
}
