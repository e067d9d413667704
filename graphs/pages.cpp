// pages.cpp - drawing a graph page: frames, animation and final pass, and the pause
// between animated points that Esc cuts short.
#include <algorithm>

#include "graphs/graph_pages.h"
#include "graphs/graphs.h"
#include "platform/console.h"
#include "platform/surface.h"
#include "simulation/simulation.h"
#include "toolkit/plot/tavolin_plot.h"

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
// Pauses timeDelay ms (a negative delay counts as 0) until Esc asks for the rest at once.
void PauseAfterPoint(bool& hurry) {
    if (hurry) return;
    hurry = EscapeTyped();
    if (!hurry) Pause(std::max<int>(0, Simulation.timeDelay));
}

// Viewport v's frame and the axes of scale v drawn again in the frame colour, over what
// the animation drew and erased inside.
void RestoreFrame(int v) {
    SetDrawColour(FrameColour);
    OutlineViewport(v);
    UseScale(v);
    RedrawAxes();
}

// Page 1 or 2 point by point; other pages draw nothing. The final pass restores what the
// erasing marks took off frames, axes and titles, then draws the curves (and the pendulum)
// as the page drawn at once has them, so that the two pages are the same.
void DrawGraphPage(int page) {
    if (page == 1) {
        DrawTimePageFrame();
        AnimateTimePage();
        RestoreTimePageFrames();
        RedrawTimeCurves();
    } else if (page == 2) {
        DrawPhasePageFrame();
        AnimatePhasePage();
        RestorePhasePageFrames();
        RedrawPhaseCurves();
        ShowPendulum(PointsPerRun);
    }
}

// Page 1 or 2 at once: frames, whole curves and, on page 2, the pendulum at the last point.
void RedrawGraphPage(int page) {
    if (page == 1) {
        DrawTimePageFrame();
        RedrawTimeCurves();
    } else if (page == 2) {
        DrawPhasePageFrame();
        RedrawPhaseCurves();
        ShowPendulum(PointsPerRun);
    }
}
