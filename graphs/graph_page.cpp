// graph_page.cpp - drawing a graph page: page 1 or 2 with its frames, animation and final
// pass, or at once without the animation.
#include "animation.h"
#include "graphs.h"
#include "phase_page.h"
#include "simulation.h"
#include "time_page.h"

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Page 1 or 2 point by point, timed from its start; other pages draw nothing. The final pass
// restores what the erasing marks took off frames, axes and titles, then draws the curves
// (and the pendulum) as the page drawn at once has them, so that the two pages are the same.
void DrawGraphPage(int page) {
    if (page == 1) {
        StartPace();
        DrawTimePageFrame();
        AnimateTimePage();
        RestoreTimePageFrames();
        RedrawTimeCurves();
        FinishPace();
    } else if (page == 2) {
        StartPace();
        DrawPhasePageFrame();
        AnimatePhasePage();
        RestorePhasePageFrames();
        RedrawPhaseCurves();
        ShowPendulum(PointsPerRun);
        FinishPace();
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
