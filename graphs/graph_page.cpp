// graph_page.cpp - drawing a graph page: the time or phase page of the last run with its
// frames, animation and final pass, or at once without the animation.
#include "animation.h"
#include "graphs.h"
#include "phase_page.h"
#include "simulation.h"
#include "time_page.h"

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The page point by point, timed from its start. The final pass restores what the erasing
// marks took off frames, axes and titles, then draws the curves (and the pendulum) as the
// page drawn at once has them, so that the two pages are the same.
void DrawGraphPage(GraphPage page) {
    const RunsToDraw runs{LastRun()};
    Graphs.page = page;
    StartPace();
    switch (page) {
        case TimePage:
            DrawTimePageFrame(runs);
            AnimateTimePage(runs);
            RestoreTimePageFrames(runs);
            RedrawTimeCurves(runs);
            break;
        case PhasePage:
            DrawPhasePageFrame(runs);
            AnimatePhasePage(runs);
            RestorePhasePageFrames(runs);
            RedrawPhaseCurves(runs);
            ShowPendulum(runs.last, PointsPerRun);
            break;
    }
    FinishPace();
}

// The page at once: frames, whole curves and, on the phase page, the pendulum at the last
// point.
void RedrawGraphPage(GraphPage page) {
    const RunsToDraw runs{LastRun()};
    Graphs.page = page;
    switch (page) {
        case TimePage:
            DrawTimePageFrame(runs);
            RedrawTimeCurves(runs);
            break;
        case PhasePage:
            DrawPhasePageFrame(runs);
            RedrawPhaseCurves(runs);
            ShowPendulum(runs.last, PointsPerRun);
            break;
    }
}
