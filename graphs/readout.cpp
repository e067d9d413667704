// readout.cpp - "Values": the world coordinates of clicked points of the graphs shown.
#include <string>

#include "graphs.h"
#include "simulation.h"
#include "tavolin_plot.h"
#include "tavolin_ui.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
constexpr const char* Instruction =
    "Click inside one of the graphs to measure coordinates, outside to EXIT";
constexpr const char* NoMouseText =
    "The read-out needs a mouse. Press a key to return to the menu.";

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Waits for a click; the first graph of the page shown that holds the pointer gives the
// point, its names and units. Viewport 7 is never measured.
static void FindGraphUnderPointer(double& x, double& y, std::string& xName, std::string& yName,
                                  std::string& xUnit, std::string& yUnit, bool& outside) {
    const int last = 3 * Simulation.graphPage;
    outside = true;
    WaitClick();
    for (int v = last - 2; v <= last && outside; v++) {
        bool inside = false;
        PointerToWorld(x, y, v, v, inside);
        xName = Graphs.AxisName[v][1];
        yName = Graphs.AxisName[v][2];
        xUnit = Graphs.AxisUnit[v][1];
        yUnit = Graphs.AxisUnit[v][2];
        outside = !inside;
    }
}

// One read-out line on the message line.
static void ShowReadout(double x, double y, const std::string& xName, const std::string& yName,
                        const std::string& xUnit, const std::string& yUnit) {
    ShowMessage("      " + xName + " = " + NumStr(x, 4, 3) + " " + xUnit + "  :   " + yName +
                " = " + NumStr(y, 4, 3) + " " + yUnit);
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
    std::string xName, yName, xUnit, yUnit;
    bool outside = false;
    for (;;) {
        FindGraphUnderPointer(Graphs.ReadoutX, Graphs.ReadoutY, xName, yName, xUnit, yUnit,
                              outside);
        if (outside) break;
        ShowReadout(Graphs.ReadoutX, Graphs.ReadoutY, xName, yName, xUnit, yUnit);
    }
    ShowMessage("");
}
