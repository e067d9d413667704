// graphics.cpp - opening and closing the graphics screen, the adaptations to low-resolution
// adapters, and the definition of the input port.
#include <string>

#include "platform.h"
#include "tavolin_plot.h"
#include "tavolin_ui.h"

//------------------------------------------------------------------------------------
// Constants
//------------------------------------------------------------------------------------
static constexpr int16_t CgaMode = 4;  // 640 x 200, 2 colours
static constexpr int16_t LowResCellHeight = 9;
static constexpr int16_t EgaCellHeight = 15;  // a page of 20 lines fits 350 rows
static constexpr int16_t LowResBlinkPeriod = 500;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Shorter text lines and a faster blink on small screens; a black ground on two-colour ones.
// The EGA keeps its blink but not the 20-pixel lines, which would push the last lines of a
// full page below its 350 rows.
static void AdaptToAdapter() {
    ToolkitState& t = Tavolin;
    const bool twoColour = t.GraphicsDriver == AdapterCGA || t.GraphicsDriver == AdapterMCGA;
    if (t.GraphicsDriver == AdapterCGA) t.GraphicsMode = CgaMode;
    if (twoColour) {
        t.BackgroundColour = 0;
        t.BarColour = 0;
    }
    if (twoColour || t.GraphicsDriver == AdapterEGA64) {
        t.CellHeight = LowResCellHeight;
        t.BlinkPeriod = LowResBlinkPeriod;
    }
    if (t.GraphicsDriver == AdapterEGA) t.CellHeight = EgaCellHeight;
}

// Enters graphics mode, or reports in text mode why it cannot and ends the program.
static void OpenScreen() {
    OpenGraphics(Tavolin.GraphicsDriver, Tavolin.GraphicsMode, EnvironmentVariable("BGI"));
    const int16_t code = LastGraphicsError();
    if (code == GraphicsOk) return;
    ConsoleWriteLine("Graphics Error: " + GraphicsErrorText(code));
    WaitKey();
    EndProgram(ExitFatal);
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Detects the adapter, opens the screen, defines the input port and viewport 0, finds the mouse.
void StartGraphics() {
    if (Tavolin.GraphicsDriver == AdapterDetect)
        DetectAdapter(Tavolin.GraphicsDriver, Tavolin.GraphicsMode);
    AdaptToAdapter();
    if (!Tavolin.GraphicsActive) OpenScreen();
    Tavolin.GraphicsActive = true;
    MakeInputPort(0, 1, 0, 1);
    Tavolin.CurrentViewport = 0;
    MakeViewport(0, 0.1, 0.9, 0.1, 0.9);
    Tavolin.CurrentScale = 0;
    WholeScreen();
    ClearGraphicsScreen();
    if (!InitMouse()) Tavolin.MousePresent = false;
}

// Clears the screen and returns to text mode; nothing to do while no screen is open.
void StopGraphics() {
    if (!Tavolin.GraphicsActive) return;
    ClearGraphicsScreen();
    RestoreTextMode();
    Tavolin.GraphicsActive = false;
}

// A black screen with every drawing setting of the surface back to its default.
void ClearGraphicsScreen() {
    ResetDrawingState();
    ClearDrawingArea();
}

// Stores the input port's pixels from normalised bounds; only equal bounds are refused.
void MakeInputPort(double xLeft, double xRight, double yBottom, double yTop) {
    if (xLeft == xRight || yBottom == yTop) FatalError("Error in definition of InputPort");
    InputPortRect& port = Tavolin.InputPort;
    port.x1 = RoundToInt16(xLeft * MaxPixelX());
    port.x2 = RoundToInt16(xRight * MaxPixelX());
    port.y2 = RoundToInt16((1 - yBottom) * MaxPixelY());
    port.y1 = RoundToInt16((1 - yTop) * MaxPixelY());
}
