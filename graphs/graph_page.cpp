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
// Page 1 or 2 point by point, timed from its start; other pages draw nothing.
void DrawGraphPage(int page) {
    if (page == 1) {
        StartPace();
        DrawTimePageFrame();
        AnimateTimePage();
        RedrawTimeCurves();
        FinishPace();
    } else if (page == 2) {
        StartPace();
        DrawPhasePageFrame();
        AnimatePhasePage();
        RedrawPhaseCurves();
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
