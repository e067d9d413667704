// autoscale.cpp - a scale fitted to a curve's data: power-of-ten tic spacing, bounds widened
// outward to whole multiples of it, and axes crossing at zero when zero lies inside.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "tavolin_plot.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
// The ends of an extent whose length is beyond the reals are limited to this, so that the
// difference of the bounds, which the transform divides by, stays a finite real.
static constexpr double LargestExtent = DBL_MAX / 2;
static constexpr int MaxPowerSteps = 300;   // spacing down to 10^-300
static constexpr int MaxGrowthSteps = 310;  // spacing up to 10^308, the largest power of ten
static constexpr double DegenerateRange = 0.000001;

struct Extent {
    double lo;
    double hi;
};

struct AxisFit {
    double min;
    double max;
    double spacing;  // the power of ten used as tic size
};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// A usable extent: a non-finite end takes the other one, two give -1..1; ordered, and limited
// only when its length is no finite real.
static Extent SoundExtent(double lo, double hi) {
    if (!std::isfinite(lo) && !std::isfinite(hi)) return {-1, 1};
    if (!std::isfinite(lo)) lo = hi;
    if (!std::isfinite(hi)) hi = lo;
    if (lo > hi) std::swap(lo, hi);
    if (std::isfinite(hi - lo)) return {lo, hi};
    return {std::max(lo, -LargestExtent), std::min(hi, LargestExtent)};
}

// The power of ten that divides the extent into 1 to 10 units; 1 for an empty extent.
static double Spacing(double d) {
    double f = 1;
    for (int i = 0; d > 10 && i < MaxGrowthSteps; ++i) {
        d /= 10;
        f *= 10;
    }
    for (int i = 0; d < 1 && d != 0 && i < MaxPowerSteps; ++i) {
        d *= 10;
        f /= 10;
    }
    return f;
}

// The widening of a range too small to draw: 1, or for bounds so large that 1 does not
// change them, the smallest power of ten that does.
static double Widening(const AxisFit& fit) {
    double w = 1;
    for (int i = 0; (fit.max + w == fit.max || fit.min - w == fit.min) && i < MaxGrowthSteps; ++i)
        w *= 10;
    return w;
}

// Bounds on whole multiples of the spacing (the data's own where rounding outward would
// leave the reals); a range too small to draw is widened each way, and a widening beyond 1
// becomes the spacing, so that the tics stay countable.
static AxisFit FitAxis(Extent e) {
    const double f = Spacing(e.hi - e.lo);
    AxisFit fit{f * std::floor(e.lo / f), f * std::ceil(e.hi / f), f};
    if (!std::isfinite(fit.max - fit.min)) fit = {e.lo, e.hi, f};
    if (std::fabs(fit.max - fit.min) < DegenerateRange) {
        const double w = Widening(fit);
        fit.max += w;
        fit.min -= w;
        if (w > 1) fit.spacing = w;
    }
    return fit;
}

// Zero when the range holds it, otherwise the minimum.
static double Crossing(const AxisFit& fit) { return (fit.min <= 0 && 0 <= fit.max) ? 0 : fit.min; }

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// A curve with no finite value leaves NaN bounds, which AutoScaleBounds takes as -1..1.
void AutoScale(int sNum, const CurveArray& xs, const CurveArray& ys, int n) {
    const double none = std::numeric_limits<double>::quiet_NaN();
    double xLo = none, xHi = none, yLo = none, yHi = none;
    WidenExtent(xs, n, xLo, xHi);
    WidenExtent(ys, n, yLo, yHi);
    AutoScaleBounds(sNum, xLo, xHi, yLo, yHi);
}

// Points 1 to n, at least point 1 and at most the whole array.
void WidenExtent(const CurveArray& values, int n, double& lo, double& hi) {
    const int last = std::clamp(n, 1, CurveCapacity);
    for (int i = 1; i <= last; ++i) {
        const double v = values[i];
        if (!std::isfinite(v)) continue;
        if (std::isnan(lo) || v < lo) lo = v;
        if (std::isnan(hi) || v > hi) hi = v;
    }
}

// Fits scale sNum to extents the caller found, makes it current and draws its axes.
void AutoScaleBounds(int sNum, double xLo, double xHi, double yLo, double yHi) {
    const AxisFit x = FitAxis(SoundExtent(xLo, xHi));
    const AxisFit y = FitAxis(SoundExtent(yLo, yHi));
    MakeScale(sNum, x.min, x.max, y.min, y.max);
    DrawAxes(Crossing(x), Crossing(y), x.spacing, y.spacing);
}
