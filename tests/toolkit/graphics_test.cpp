// Graphics start-up and its adaptations, the text-mode error, shutdown and the input port.
#include <array>
#include <cstdlib>
#include <string>

#include "tests/toolkit/fixture.h"

namespace {

using GraphicsTest = ToolkitTest;

// One adapter name to start with and the settings StartGraphics must leave behind for it;
// maxPixelY is the last row, so 479 means 480 rows.
struct AdapterCase {
    const char* adapter;
    int driver;
    int maxPixelY;
    int cellHeight;
    int blinkPeriod;
    int backgroundColour;
    int barColour;
};

// The height alone does not decide the settings: ega and ega64 both end at row 349 but differ in
// cell height (15 and 9) and blink period (1000 and 500), and mcga shares row 479 with vga yet has
// both colours 0. A new adapter therefore needs a full row of its own.
const AdapterCase adapterCases[] = {
    {"vga", AdapterVGA, 479, 20, 1000, 8, 1},   {"ega", AdapterEGA, 349, 15, 1000, 8, 1},
    {"ega64", AdapterEGA64, 349, 9, 500, 8, 1}, {"mcga", AdapterMCGA, 479, 9, 500, 0, 0},
    {"cga", AdapterCGA, 199, 9, 500, 0, 0},
};

// GraphicsTest already brings in the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one. The fixture's resets run around every adapter, so no
// adapted setting carries over to the next row.
class AdapterTable : public GraphicsTest, public ::testing::WithParamInterface<AdapterCase> {};

TEST_P(AdapterTable, StartGraphicsAdaptsTheSettings) {
    const AdapterCase& c = GetParam();
    Open("", c.adapter);
    EXPECT_TRUE(TavolinPlot.GraphicsActive);
    EXPECT_EQ(TavolinPlot.GraphicsDriver, c.driver);
    EXPECT_EQ(MaxPixelX(), 639);
    EXPECT_EQ(MaxPixelY(), c.maxPixelY);
    EXPECT_EQ(Tavolin.CellHeight, c.cellHeight);
    EXPECT_EQ(Tavolin.BlinkPeriod, c.blinkPeriod);
    EXPECT_EQ(Tavolin.BackgroundColour, c.backgroundColour);
    EXPECT_EQ(Tavolin.BarColour, c.barColour);
    EXPECT_EQ(Tavolin.CellWidth, 8);  // never adapted
    EXPECT_EQ(Tavolin.TextColour, 15);
    // the whole screen is the input port
    EXPECT_EQ(TavolinPlot.InputPort.x1, 0);
    EXPECT_EQ(TavolinPlot.InputPort.y1, 0);
    EXPECT_EQ(TavolinPlot.InputPort.x2, 639);
    EXPECT_EQ(TavolinPlot.InputPort.y2, c.maxPixelY);
    // Counts up to the adapter's own last row, for example 199 on cga, and expects a blank screen
    // after the start.
    EXPECT_EQ(CountLit({0, 0, 639, c.maxPixelY}), 0);
}

// The adapter text serves directly as the case name, so it must stay unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Adapters, AdapterTable, ::testing::ValuesIn(adapterCases),
                         [](const auto& info) { return std::string(info.param.adapter); });

TEST_F(GraphicsTest, CgaRunsInMode4) {
    Open("", "cga");
    EXPECT_EQ(TavolinPlot.GraphicsMode, 4);
}

// Start and StartGraphics are called separately here so that 5 and 7 can be put in between; the
// zeros at the end then come from StartGraphics and not from the fixture's reset. The corners are
// 0.1 and 0.9 of 639 and 479, rounded: 63.9 gives 64 and 431.1 gives 431.
TEST_F(GraphicsTest, StartGraphicsDefinesViewport0AndSelectsItAndScale0) {
    Start();
    TavolinPlot.CurrentViewport = 5;
    TavolinPlot.CurrentScale = 7;
    StartGraphics();
    const Viewport& v = TavolinPlot.viewports[0];
    EXPECT_EQ(v.x1, 64);
    EXPECT_EQ(v.y1, 48);
    EXPECT_EQ(v.x2, 575);
    EXPECT_EQ(v.y2, 431);
    EXPECT_EQ(TavolinPlot.CurrentViewport, 0);
    EXPECT_EQ(TavolinPlot.CurrentScale, 0);
    EXPECT_EQ(GetDrawColour(), 15);
}

TEST_F(GraphicsTest, MouseFlagFollowsTheDriver) {
    Start("", "vga", "", true);
    StartGraphics();
    EXPECT_TRUE(Tavolin.MousePresent);
    // SetUp runs once per test, so the second start in this test repeats the fixture's stop and
    // resets by hand.
    PlatformStop();
    ResetPlatform();
    ResetToolkit();
    ResetPlot();
    Start("", "vga", "", false);
    StartGraphics();
    EXPECT_FALSE(Tavolin.MousePresent);
}

TEST_F(GraphicsTest, NoAdapterReportsInTextModeAndEndsWithStatus1) {
    Start("key Enter\n", "none");
    int status = 0;
    // Output returns only the text, so the exit status leaves through the captured variable. The
    // text is searched and not compared whole, which allows other output around the error line.
    const std::string out = Output([&] { status = EndStatus([] { StartGraphics(); }); });
    EXPECT_EQ(status, ExitFatal);
    EXPECT_NE(out.find("Graphics Error: " + GraphicsErrorText(GraphicsNotDetected) + "\n"),
              std::string::npos)
        << out;
    EXPECT_FALSE(TavolinPlot.GraphicsActive);
}

TEST_F(GraphicsTest, AnUnusableDriverDirectoryIsNoError) {
    setenv("BGI", "/no/such/directory", 1);
    Open();
    // The environment belongs to the whole process, so the variable is removed before the checks
    // and later tests do not see it.
    unsetenv("BGI");
    EXPECT_TRUE(TavolinPlot.GraphicsActive);
    EXPECT_TRUE(GraphicsOpen());
}

TEST_F(GraphicsTest, SecondStartKeepsTheScreenOpenAndRedoesTheRest) {
    Open();
    SetDrawColour(4);
    DrawLine(0, 0, 639, 479);
    TavolinPlot.CurrentViewport = 3;
    StartGraphics();
    EXPECT_TRUE(GraphicsOpen());
    EXPECT_EQ(TavolinPlot.CurrentViewport, 0);
    EXPECT_EQ(CountLit({0, 0, 639, 479}), 0);  // cleared again
}

TEST_F(GraphicsTest, StopGraphicsClosesTheScreen) {
    Open();
    StopGraphics();
    EXPECT_FALSE(TavolinPlot.GraphicsActive);
    EXPECT_FALSE(GraphicsOpen());
    StopGraphics();  // a second stop has nothing to do
    EXPECT_FALSE(GraphicsOpen());
}

TEST_F(GraphicsTest, ClearGraphicsScreenResetsDrawingButNotTheToolkit) {
    Open();
    Tavolin.TextColour = 3;
    UseViewport(0);
    SetDrawColour(5);
    FillBox(0, 0, 50, 50);
    ClearGraphicsScreen();
    EXPECT_EQ(CountLit({0, 0, 639, 479}), 0);
    EXPECT_EQ(GetDrawColour(), 15);
    EXPECT_EQ(Tavolin.TextColour, 3);
    // With viewport 0 still in force this point would land on 64, 48; lighting 0, 0 shows that the
    // origin is back in the screen corner.
    DrawLine(0, 0, 0, 0);  // whole screen as area again
    EXPECT_EQ(SurfacePixel(0, 0), 15);
}

// Under viewport 0 the same line would start at 64, 48 and be cut off at column 575. The current
// viewport number stays 0, so it does not tell which area is being drawn into.
TEST_F(GraphicsTest, WholeScreenDrawsUnclippedFromTheScreenCorner) {
    Open();
    UseViewport(0);
    WholeScreen();
    DrawLine(0, 0, 639, 0);
    EXPECT_EQ(SurfacePixel(0, 0), 15);
    EXPECT_EQ(SurfacePixel(639, 0), 15);
    EXPECT_EQ(TavolinPlot.CurrentViewport, 0);
}

TEST_F(GraphicsTest, InputPortFromNormalisedBounds) {
    Open();
    MakeInputPort(0.25, 0.75, 0.25, 0.75);
    EXPECT_EQ(TavolinPlot.InputPort.x1, 160);  // 159.75
    EXPECT_EQ(TavolinPlot.InputPort.x2, 479);  // 479.25
    EXPECT_EQ(TavolinPlot.InputPort.y1, 120);  // 119.75
    EXPECT_EQ(TavolinPlot.InputPort.y2, 359);  // 359.25
    MakeInputPort(1, 0, 1, 0);                 // reversed bounds are stored as computed
    EXPECT_EQ(TavolinPlot.InputPort.x1, 639);
    EXPECT_EQ(TavolinPlot.InputPort.x2, 0);
    EXPECT_EQ(TavolinPlot.InputPort.y1, 479);
    EXPECT_EQ(TavolinPlot.InputPort.y2, 0);
    EXPECT_EQ(CountLit({0, 0, 639, 479}), 0);  // nothing drawn
}

// The ui half has no port until the plot half defines one, and then reads the port defined.
TEST_F(GraphicsTest, TheUiHalfReadsThePortThePlotHalfDefines) {
    // Must be read before Open, because StartGraphics makes the whole screen the input port.
    const InputPortRect none = InputPortRectangle();
    EXPECT_EQ(none.x1, 0);
    EXPECT_EQ(none.x2, 0);
    EXPECT_EQ(none.y1, 0);
    EXPECT_EQ(none.y2, 0);
    Open();
    MakeInputPort(0.25, 0.75, 0.25, 0.75);
    const InputPortRect port = InputPortRectangle();
    EXPECT_EQ(port.x1, 160);
    EXPECT_EQ(port.x2, 479);
    EXPECT_EQ(port.y1, 120);
    EXPECT_EQ(port.y2, 359);
}

TEST_F(GraphicsTest, InputPortWithEqualBoundsIsFatal) {
    for (const auto& bounds :
         {std::array<double, 4>{0.5, 0.5, 0, 1}, std::array<double, 4>{0, 1, 0.3, 0.3}}) {
        // Each pass ends in a fatal exit, so the next one starts from a full reset and a new
        // script with its own Enter key.
        ResetPlatform();
        ResetToolkit();
        ResetPlot();
        Open("key Enter\n");
        // Marker values that differ from any computed port; they fill the members in declaration
        // order, so y2 holds 1 and x2 holds 4, the two checked below.
        TavolinPlot.InputPort = InputPortRect{1, 2, 3, 4};
        int status = 0;
        const std::string trace = Output([&] {
            status = EndStatus([&] { MakeInputPort(bounds[0], bounds[1], bounds[2], bounds[3]); });
        });
        EXPECT_EQ(status, ExitFatal);
        EXPECT_EQ(trace, "message Error in definition of InputPort\n");
        EXPECT_EQ(TavolinPlot.InputPort.y2, 1);  // nothing stored
        EXPECT_EQ(TavolinPlot.InputPort.x2, 4);
    }
}

TEST_F(GraphicsTest, InputPortFrameFillsFramesAndStaysTheClippedArea) {
    Open();
    MakeInputPort(0.25, 0.75, 0.25, 0.75);  // 160, 120 .. 479, 359
    SetDrawColour(14);
    DrawInputPortFrame();
    EXPECT_EQ(SurfacePixel(160, 120), 14);
    EXPECT_EQ(SurfacePixel(479, 359), 14);
    EXPECT_EQ(SurfacePixel(300, 120), 14);
    // The inside is checked before any line is drawn, as the later line at row 220 would change
    // the port's contents.
    EXPECT_EQ(SurfacePixel(300, 200), Tavolin.ScreenBackColour);
    EXPECT_EQ(SurfacePixel(159, 200), 0);
    EXPECT_EQ(SurfacePixel(480, 200), 0);
    SetDrawColour(4);
    DrawLine(5, 5, 5, 5);  // relative to the port's corner
    EXPECT_EQ(SurfacePixel(165, 125), 4);
    // Row 100 of the port is screen row 220. Unclipped, the line would run from column 60 to 1160
    // and light both 150 and 500; clipped, it keeps to 160 to 479.
    DrawLine(-100, 100, 1000, 100);  // clipped to the port
    EXPECT_EQ(SurfacePixel(150, 220), 0);
    EXPECT_EQ(SurfacePixel(500, 220), 0);
    EXPECT_EQ(SurfacePixel(300, 220), 4);
}

}  // namespace
