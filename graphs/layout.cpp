// layout.cpp - the graph display's state and the seven viewports of its two pages.
#include "graphs.h"
#include "legend.h"
#include "simulation.h"
#include "tavolin_plot.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
// One viewport in normalised screen coordinates, with the read-out's names and units.
struct GraphLayout {
    double xLeft, xRight, yBottom, yTop;
    const char* xName;
    const char* xUnit;
    const char* yName;
    const char* yUnit;
};

// Page 1: viewports 1-3 stacked; page 2: phase plane 4, companions 5 and 6, pendulum 7.
constexpr GraphLayout Layout[GraphViewportCount + 1] = {
    {},
    {0.06, 1.0, 0.65, 0.93, "t", TimeUnit, "theta", AngleUnit},
    {0.06, 1.0, 0.35, 0.6, "t", TimeUnit, "omega", AngularVelocityUnit},
    {0.06, 1.0, 0.05, 0.3, "t", TimeUnit, "E", EnergyUnit},
    {0.1, 0.75, 0.1, 0.68, "theta", AngleUnit, "L", AngularMomentumUnit},
    {0.8, 1.0, 0.1, 0.68, "theta", AngleUnit, "t", TimeUnit},
    {0.1, 0.75, 0.73, 0.93, "t", TimeUnit, "L", AngularMomentumUnit},
    {0.8, 1.0, 0.73, 0.93, "", "", "", ""},  // the pendulum is never measured
};
constexpr double LayoutTop = 0.93;  // the top edge of the highest graphs

// Viewports 1 to 7 with their edges at share of their heights above the bottom of the screen.
static void MakeGraphViewports(double share) {
    for (int v = 1; v <= GraphViewportCount; v++) {
        const GraphLayout& l = Layout[v];
        MakeViewport(v, l.xLeft, l.xRight, share * l.yBottom, share * l.yTop);
    }
}

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
GraphState Graphs;

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Back to the state at program start, for tests.
void ResetGraphs() { Graphs = GraphState{}; }

// Defines viewports 1 to 7 and the read-out's names and units of viewports 1 to 6.
void DefineGraphLayout() {
    MakeGraphViewports(1);
    for (int v = 1; v < GraphViewportCount; v++) {
        const GraphLayout& l = Layout[v];
        Graphs.AxisName[v] = {"", l.xName, l.yName};
        Graphs.AxisUnit[v] = {"", l.xUnit, l.yUnit};
    }
}

// The highest graphs' top edge moves to the first row below the legend line, at 640 x 480
// not at all; the rest follow in proportion, so the layout keeps its looks.
void FitGraphLayout(bool legend) {
    const double maxY = MaxPixelY();
    if (!legend || RoundToInt16((1 - LayoutTop) * maxY) >= BelowLegendRow())
        return MakeGraphViewports(1);
    MakeGraphViewports((1 - (BelowLegendRow() + 0.5) / maxY) / LayoutTop);
}

void SetTimeDelay(int16_t ms) { Graphs.timeDelay = ms; }
