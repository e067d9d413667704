// pages.cpp - drawing a graph page: frames, animation and final pass, and the pause
// between animated points that Esc cuts short.
#include <algorithm>

#include "graph_pages.h"
#include "graphs.h"
#include "platform.h"
#include "simulation.h"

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

// Page 1 or 2 point by point; other pages draw nothing.
void DrawGraphPage(int page) {
    if (page == 1) {
        DrawTimePageFrame();
        AnimateTimePage();
        RedrawTimeCurves();
    } else if (page == 2) {
        DrawPhasePageFrame();
        AnimatePhasePage();
        RedrawPhaseCurves();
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
