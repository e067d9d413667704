// animation.cpp - the step both graph pages animate with: a curve advanced by one point with
// a running cross, and the pace of the page: the pause after each point, which Esc cuts
// short and Space holds.
#include "animation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "graphs.h"
#include "platform.h"
#include "tavolin_plot.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

constexpr int PausesPerPage = PointsPerRun - 1;  // one after each of points 2 to 400
constexpr int CrossArm = 3;                      // each diagonal of a cross is 7 pixels

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
// The page's time base: the pause after the n-th point ends n delays after startMs, so a
// late wake-up or a slow picture is made up by the pauses after it instead of adding up.
struct PaceState {
    uint64_t startMs = 0;  // platform clock at the page's start, moved on by every hold
    int pausesDone = 0;
    bool hurried = false;  // Esc was typed: the rest of the page goes without pauses
};

PaceState pace;

// The pixels of every point of a curve being animated, for its viewport and scale: each
// point is transformed once as the curve's animation starts (at point 2, or when its slot
// was taken by another curve), not again for the piece and the crosses of every step.
// Scales stay the same while a page animates. A page animates a few curves a run.
struct CurvePixels {
    const CurveArray* xs = nullptr;
    const CurveArray* ys = nullptr;
    int v = -1;
    std::array<int16_t, PointsPerRun + 1> x{}, y{};  // points 1 to 400
};

struct AnimatedCurves {
    std::array<CurvePixels, 16> slots;
    size_t nextSlot = 0;  // the slot a curve without one takes, in turn
};

AnimatedCurves animated;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// The delay of one point; a negative delay counts as 0.
uint64_t DelayMs() { return static_cast<uint64_t>(std::max<int>(0, Graphs.timeDelay)); }

// Where the pause after the n-th point ends.
uint64_t PauseEnd(int n) { return pace.startMs + static_cast<uint64_t>(n) * DelayMs(); }

// Holds the page after Space until Space again or Esc, taking that key; the window goes on
// handling events and the program sleeps in its waits. The time held moves the page's
// deadlines on, so that it resumes at the same point and pace.
void HoldPage() {
    const uint64_t heldAt = PlatformClockMs();
    ShowAnimationPaused(true);
    for (;;) {
        if (TakeBufferedKey(KeyEscape)) {
            pace.hurried = true;
            break;
        }
        if (TakeBufferedKey(KeySpace)) break;
        PlatformWait();
    }
    ShowAnimationPaused(false);
    pace.startMs += PlatformClockMs() - heldAt;
}

// The pixels of the curve of ys against xs in viewport and scale v, transformed in the
// current viewport and scale when its animation starts or it had no slot.
const CurvePixels& PixelsOf(const CurveArray& xs, const CurveArray& ys, int v, int i) {
    auto same = [&](const CurvePixels& c) { return c.xs == &xs && c.ys == &ys && c.v == v; };
    auto found = std::find_if(animated.slots.begin(), animated.slots.end(), same);
    if (found != animated.slots.end() && i != 2) return *found;
    if (found == animated.slots.end()) {
        found = animated.slots.begin() + static_cast<std::ptrdiff_t>(animated.nextSlot);
        animated.nextSlot = (animated.nextSlot + 1) % animated.slots.size();
    }
    CurvePixels& c = *found;
    c.xs = &xs;
    c.ys = &ys;
    c.v = v;
    for (int n = 1; n <= PointsPerRun; ++n) WorldToScreen(xs[n], ys[n], c.x[n], c.y[n]);
    return c;
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
void ScaleToRuns(int v, const RunsToDraw& runs, RunSeries xs, RunSeries ys) {
    const double none = std::numeric_limits<double>::quiet_NaN();
    double xLo = none, xHi = none, yLo = none, yHi = none;
    WidenToRuns(runs, xs, xLo, xHi);
    WidenToRuns(runs, ys, yLo, yHi);
    AutoScaleBounds(v, xLo, xHi, yLo, yHi);
}

void WidenToRuns(const RunsToDraw& runs, RunSeries series, double& lo, double& hi) {
    WidenExtent(runs.last.*series, PointsPerRun, lo, hi);
    for (const KeptRun& k : runs.kept) WidenExtent(k.run.*series, PointsPerRun, lo, hi);
}

void DrawKeptCurves(const RunsToDraw& runs, int v, RunSeries xs, RunSeries ys) {
    UseViewport(v);
    UseScale(v);
    for (const KeptRun& k : runs.kept) {
        SetDrawColour(k.colour);
        PlotCurve(k.run.*xs, k.run.*ys, PointsPerRun);
    }
}

// Erases the cross at point i, draws the piece from i - 1 to i and puts the cross on i + 1.
void PlotStep(const CurveArray& xs, const CurveArray& ys, int v, int k, int i) {
    UseViewport(v);
    UseScale(v);
    const CurvePixels& c = PixelsOf(xs, ys, v, i);
    SetDrawColour(Tavolin.BackgroundColour);
    DrawDiagonalCross(c.x[i], c.y[i], CrossArm);
    SetDrawColour(Graphs.PlotColour[k]);
    DrawLine(c.x[i - 1], c.y[i - 1], c.x[i], c.y[i]);
    if (i < PointsPerRun) DrawDiagonalCross(c.x[i + 1], c.y[i + 1], CrossArm);
}

// The outline and the recorded axes only: nothing is repainted, and axes refused when the
// frame was drawn are not refused again.
void RestoreFrame(int v) {
    SetDrawColour(FrameColour);
    OutlineViewport(v);
    UseScale(v);
    RedrawAxes();
}

// The page's clock starts now.
void StartPace() {
    pace = PaceState{};
    pace.startMs = PlatformClockMs();
}

// Esc and Space are looked for among all keys typed so far, so that a key typed before them
// does not hide them; every other key stays for the graph menu. The last pause waits for
// the final pass (FinishPace), so that the page's end shows the finished page.
void PauseAfterPoint(bool& hurry) {
    if (hurry || pace.hurried) {
        hurry = true;
        return;
    }
    if (TakeBufferedKey(KeyEscape))
        pace.hurried = true;
    else if (TakeBufferedKey(KeySpace))
        HoldPage();
    hurry = pace.hurried;
    if (hurry || ++pace.pausesDone >= PausesPerPage) return;
    PauseUntil(PauseEnd(pace.pausesDone), PauseEnd(PausesPerPage));
}

// The finished page is on the screen when the page's time is up; at once after Esc.
void FinishPace() { ShowBy(pace.hurried ? PlatformClockMs() : PauseEnd(PausesPerPage)); }
