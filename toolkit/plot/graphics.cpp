// graphics.cpp - the plot half's state record, opening and closing the graphics screen in the
// adapter's mode, and the definition of the input port.
#include <string>

#include "platform.h"
#include "tavolin_plot.h"
#include "tavolin_ui.h"

//------------------------------------------------------------------------------------
// Constants
//------------------------------------------------------------------------------------
static constexpr int16_t CgaMode = 4;  // 640 x 200, 2 colours

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
PlotState TavolinPlot;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Enters graphics mode, or reports in text mode why it cannot and ends the program.
static void OpenScreen() {
    OpenGraphics(TavolinPlot.GraphicsDriver, TavolinPlot.GraphicsMode, EnvironmentVariable("BGI"));
    const int16_t code = LastGraphicsError();
    if (code == GraphicsOk) return;
    ConsoleWriteLine("Graphics Error: " + GraphicsErrorText(code));
    WaitKey();
    EndProgram(ExitFatal);
}

// The input port as the ui half reads it.
static InputPortRect ReadInputPort() { return TavolinPlot.InputPort; }

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
void ResetPlot() { TavolinPlot = PlotState{}; }

// Detects the adapter, opens the screen, defines the input port and viewport 0, finds the mouse.
void StartGraphics() {
    PlotState& p = TavolinPlot;
    if (p.GraphicsDriver == AdapterDetect) DetectAdapter(p.GraphicsDriver, p.GraphicsMode);
    if (p.GraphicsDriver == AdapterCGA) p.GraphicsMode = CgaMode;
    AdaptToAdapter(p.GraphicsDriver);
    if (!p.GraphicsActive) OpenScreen();
    p.GraphicsActive = true;
    MakeInputPort(0, 1, 0, 1);
    TavolinPlot.CurrentViewport = 0;
    MakeViewport(0, 0.1, 0.9, 0.1, 0.9);
    TavolinPlot.CurrentScale = 0;
    WholeScreen();
    ClearGraphicsScreen();
    InitMouse();
}

// Clears the screen and returns to text mode; nothing to do while no screen is open.
void StopGraphics() {
    if (!TavolinPlot.GraphicsActive) return;
    ClearGraphicsScreen();
    RestoreTextMode();
    TavolinPlot.GraphicsActive = false;
}

// A black screen with every drawing setting of the surface back to its default.
void ClearGraphicsScreen() {
    ResetDrawingState();
    ClearDrawingArea();
}

// Stores the input port's pixels from normalised bounds; only equal bounds are refused.
void MakeInputPort(double xLeft, double xRight, double yBottom, double yTop) {
    if (xLeft == xRight || yBottom == yTop) FatalError("Error in definition of InputPort");
    InputPortRect& port = TavolinPlot.InputPort;
    port.x1 = RoundToInt16(xLeft * MaxPixelX());
    port.x2 = RoundToInt16(xRight * MaxPixelX());
    port.y2 = RoundToInt16((1 - yBottom) * MaxPixelY());
    port.y1 = RoundToInt16((1 - yTop) * MaxPixelY());
    SetInputPortReader(ReadInputPort);
}
