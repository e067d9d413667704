// readout.cpp - "Values": the world coordinates of clicked points of the graphs shown.
#include <string>

#include "graphs.h"
#include "tavolin_plot.h"
#include "tavolin_ui.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
constexpr const char* Instruction =
    "Click inside one of the graphs to measure coordinates, outside to EXIT";
constexpr const char* NoMouseText =
    "The read-out needs a mouse. Press a key to return to the menu.";

// A measured point: its world coordinates in the graph that holds it, and that graph's
// axis names and units.
struct Measurement {
    bool inside = false;  // false: the click was outside every graph of the page
    double x = 0;
    double y = 0;
    std::string xName, yName;
    std::string xUnit, yUnit;
};

// The viewports of a page that the read-out measures, in the order it tries them.
struct MeasuredViewports {
    int first;
    int last;
};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// The pendulum's viewport, 7, is never measured.
static MeasuredViewports MeasuredOn(GraphPage page) {
    if (IsLongRunPage(page)) return {LongRunViewport, LongRunViewport};
    return page == PhasePage ? MeasuredViewports{4, 6} : MeasuredViewports{1, 3};
}

// Waits for a click; the first graph of the page shown that holds the pointer gives the
// point, its names and units.
static Measurement FindGraphUnderPointer() {
    const MeasuredViewports measured = MeasuredOn(Graphs.page);
    Measurement m;
    m.x = Graphs.ReadoutX;  // a graph that cannot be measured leaves the last point
    m.y = Graphs.ReadoutY;
    WaitClick();
    for (int v = measured.first; v <= measured.last && !m.inside; v++) {
        PointerToWorld(m.x, m.y, v, v, m.inside);
        m.xName = Graphs.AxisName[v][1];
        m.yName = Graphs.AxisName[v][2];
        m.xUnit = Graphs.AxisUnit[v][1];
        m.yUnit = Graphs.AxisUnit[v][2];
    }
    return m;
}

// One read-out line on the message line.
static void ShowReadout(const Measurement& m) {
    ShowMessage("      " + m.xName + " = " + NumStr(m.x, 4, 3) + " " + m.xUnit + "  :   " +
                m.yName + " = " + NumStr(m.y, 4, 3) + " " + m.yUnit);
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Read-outs for clicks inside the graphs until a click outside; without a mouse, a notice.
void MeasureGraphs() {
    if (!Tavolin.MousePresent) {
        ShowMessage(NoMouseText);
        WaitKey();
        ShowMessage("");
        return;
    }
    ShowMessage(Instruction);
    for (;;) {
        const Measurement m = FindGraphUnderPointer();
        Graphs.ReadoutX = m.x;
        Graphs.ReadoutY = m.y;
        if (!m.inside) break;
        ShowReadout(m);
    }
    ShowMessage("");
}
