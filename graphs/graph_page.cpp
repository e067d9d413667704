// graph_page.cpp - drawing a graph page: the time or phase page of the last run and the kept
// runs with its frames, animation and final pass, or at once without the animation.
#include "animation.h"
#include "graphs.h"
#include "legend.h"
#include "phase_page.h"
#include "simulation.h"
#include "time_page.h"

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// The last run with its model, and the runs kept to compare with it.
static RunsToDraw RunsOfPage() { return {LastRun(), CurrentModel(), KeptRuns()}; }

// The layout fitted to the legend line, the page's frames, and the line from the left edge
// of the page's top left graph on, clear of the phase page's vertical label.
static void DrawPageFrame(GraphPage page, const RunsToDraw& runs) {
    FitGraphLayout(LegendShown(runs));
    switch (page) {
        case TimePage:
            DrawTimePageFrame(runs);
            break;
        case PhasePage:
            DrawPhasePageFrame(runs);
            break;
        case SectionPage:
        case DiagramPage:
            break;
    }
    DrawLegend(runs, TavolinPlot.viewports[page == TimePage ? 1 : 6].x1);
}

// Whether anyone can see the page between its start and its end. Headless, with nothing
// watching the pauses, keys reach the buffer only at waits, and the page waits only when a
// Space holds it; otherwise the page's end is all there is to see.
static bool StepsSeen() { return ScreenSeenBetweenWaits() || KeyBuffered(KeySpace); }

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The page point by point, timed from its start, over the kept runs drawn whole. The final
// pass restores what the erasing marks took off frames, axes, titles and kept curves, then
// draws the curves (and the pendulum) as the page drawn at once has them, so that the two
// pages are the same. Where no one sees the steps, they are paced (the clock, Esc) but not
// drawn: the final pass covers every mark they would have left.
void DrawGraphPage(GraphPage page) {
    const RunsToDraw runs = RunsOfPage();
    Graphs.page = page;
    StartPace();
    DrawPageFrame(page, runs);
    const bool seen = StepsSeen();
    switch (page) {
        case TimePage:
            DrawKeptTimeCurves(runs);
            AnimateTimePage(runs, seen);
            RestoreTimePageFrames(runs);
            RedrawTimeCurves(runs);
            break;
        case PhasePage:
            DrawKeptPhaseCurves(runs);
            AnimatePhasePage(runs, seen);
            RestorePhasePageFrames(runs);
            RedrawPhaseCurves(runs);
            ShowPendulum(runs.last, PointsPerRun);
            break;
        case SectionPage:
        case DiagramPage:
            break;  // pages of a long run, drawn with it (long_run_page.cpp)
    }
    FinishPace();
}

// The page at once: frames, whole curves and, on the phase page, the pendulum at the last
// point.
void RedrawGraphPage(GraphPage page) {
    const RunsToDraw runs = RunsOfPage();
    Graphs.page = page;
    DrawPageFrame(page, runs);
    switch (page) {
        case TimePage:
            RedrawTimeCurves(runs);
            break;
        case PhasePage:
            RedrawPhaseCurves(runs);
            ShowPendulum(runs.last, PointsPerRun);
            break;
        case SectionPage:
        case DiagramPage:
            break;
    }
}
