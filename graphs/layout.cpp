// layout.cpp - the graph display's state and the seven viewports of its two pages.
#include "graphs.h"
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
    for (int v = 1; v <= GraphViewportCount; v++) {
        const GraphLayout& l = Layout[v];
        MakeViewport(v, l.xLeft, l.xRight, l.yBottom, l.yTop);
        if (v == GraphViewportCount) continue;
        Graphs.AxisName[v] = {"", l.xName, l.yName};
        Graphs.AxisUnit[v] = {"", l.xUnit, l.yUnit};
    }
}

void SetTimeDelay(int16_t ms) { Graphs.timeDelay = ms; }
