// Scales: definition and selection, their errors, the world-to-screen transform with its
// clamping, and lines and curves in world coordinates.
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "tests/toolkit/fixture.h"

namespace {

using ScaleTest = ToolkitTest;

constexpr double Infinity = std::numeric_limits<double>::infinity();

// World coordinates and the expected screen position, which counts from the viewport's top-left
// corner: 0 to 511 across and 0 to 383 down, with the largest y at the top.
struct PointCase {
    double x, y;
    int sx, sy;
};

// Viewport 0 (64, 48 .. 575, 431: 511 x 383) with the scale x 0..10, y 0..1.
const PointCase pointCases[] = {
    {2.5, 0.25, 128, 287},  // 51.1 x 2.5 = 127.75, 383 x 0.75 = 287.25
    {0, 1, 0, 0},
    {10, 0, 511, 383},
    {12, -3, 511, 383},  // limited to the range
    {-5, 7, 0, 0},
    {5, 0.5, 256, 192},                    // 255.5 and 191.5: halves to even
    {std::nan(""), std::nan(""), 0, 383},  // NaN counts as the minimum
    {Infinity, -Infinity, 511, 383},
    {-Infinity, Infinity, 0, 0},
    {1e300, -1e300, 511, 383},
};

// MakeScale also selects the scale it defines, so no UseScale is needed. The outputs start at -1,
// a value no case expects, so an output left unwritten is noticed.
TEST_F(ScaleTest, WorldToScreenMapsIntoTheCurrentViewport) {
    Open();
    MakeScale(1, 0, 10, 0, 1);
    for (const PointCase& c : pointCases) {
        int16_t sx = -1, sy = -1;
        WorldToScreen(c.x, c.y, sx, sy);
        EXPECT_EQ(sx, c.sx) << c.x << "," << c.y;
        EXPECT_EQ(sy, c.sy) << c.x << "," << c.y;
    }
}

// Reversed bounds are accepted, unlike the equal ones in errorCases. Points at the bounds, between
// them and beyond them all end at the minimum corner (0, 383).
TEST_F(ScaleTest, ReversedScaleSendsEverythingToTheLeftAndBottom) {
    Open();
    MakeScale(2, 10, 0, 1, 0);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {5.0, 0.5}, {10.0, 1.0}, {-3.0, 4.0}}) {
        int16_t sx, sy;
        WorldToScreen(x, y, sx, sy);
        EXPECT_EQ(sx, 0);
        EXPECT_EQ(sy, 383);
    }
}

// UseScale accepts a number in range even if the scale was never defined. Its zero extent must not
// lead to a division result reaching the screen, so every point gives (0, 0), infinities included.
TEST_F(ScaleTest, UndefinedScaleMapsToTheTopLeftCorner) {
    Open();
    UseScale(5);  // never defined: all zeros
    for (auto [x, y] : {std::pair{0.0, 0.0}, {3.0, -2.0}, {-Infinity, Infinity}}) {
        int16_t sx = -1, sy = -1;
        WorldToScreen(x, y, sx, sy);
        EXPECT_EQ(sx, 0);
        EXPECT_EQ(sy, 0);
    }
}

// 1e308 - (-1e308) is 2e308, above the largest double of about 1.8e308, so the x extent becomes
// infinite; the y extent is infinite from the start. No exact pixel is required, just one inside
// the viewport.
TEST_F(ScaleTest, ExtentsTooLargeForARealStayOnScreen) {
    Open();
    MakeScale(3, -1e308, 1e308, -Infinity, Infinity);
    int16_t sx = -1, sy = -1;
    WorldToScreen(0, 0, sx, sy);
    EXPECT_GE(sx, 0);
    EXPECT_LE(sx, 511);
    EXPECT_GE(sy, 0);
    EXPECT_LE(sy, 383);
}

// 19 is the highest valid number. Defining scale 4 in between moves the selection away, so the
// later UseScale(19) has something to change. Neither call may draw.
TEST_F(ScaleTest, MakeScaleStoresAndSelectsUseScaleOnlySelects) {
    Open();
    MakeScale(19, -1, 2, -3, 4);
    EXPECT_EQ(TavolinPlot.CurrentScale, 19);
    EXPECT_EQ(TavolinPlot.scales[19].xMin, -1);
    EXPECT_EQ(TavolinPlot.scales[19].xMax, 2);
    EXPECT_EQ(TavolinPlot.scales[19].yMin, -3);
    EXPECT_EQ(TavolinPlot.scales[19].yMax, 4);
    MakeScale(4, 0, 1, 0, 1);
    UseScale(19);
    EXPECT_EQ(TavolinPlot.CurrentScale, 19);
    EXPECT_EQ(TavolinPlot.scales[4].xMax, 1);
    EXPECT_EQ(CountLit({0, 0, 639, 479}), 0);
}

// The call is a plain function pointer, which works because the lambdas in the table capture
// nothing. The message is the text without the trace's leading word.
struct ErrorCase {
    const char* what;
    void (*call)();
    const char* message;
};

// Scale 40 with equal bounds reports the bounds, so these are checked before the number. In that
// message the number is padded to two places, hence the two spaces before 3. Numbers from 20 up
// and negative ones have different texts.
const ErrorCase errorCases[] = {
    {"bounds x", [] { MakeScale(3, 2, 2, 0, 1); },
     "Error in definition of scale values for scale  3"},
    {"bounds y", [] { MakeScale(0, 0, 1, 5, 5); },
     "Error in definition of scale values for scale  0"},
    {"bounds first", [] { MakeScale(40, 0, 0, 0, 0); },
     "Error in definition of scale values for scale 40"},
    {"number 20", [] { MakeScale(20, 0, 1, 0, 1); },
     "Error in scale number 20.  sNum must be less than 20."},
    {"negative", [] { MakeScale(-2, 0, 1, 0, 1); },
     "Error in scale number -2.  sNum must be from 0 to 19."},
    {"use", [] { UseScale(20); }, "Error in scale number 20.  sNum must be less than 20."},
    {"use negative", [] { UseScale(INT_MIN); },
     "Error in scale number -2147483648.  sNum must be from 0 to 19."},
};

// All cases share one fixture, so each begins by resetting the state itself. Scale 6 is a marker:
// a refused call must leave the selection alone and store nothing, which the zero xMax of every
// scale shows.
TEST_F(ScaleTest, BadDefinitionsAndNumbersAreFatal) {
    for (const ErrorCase& c : errorCases) {
        ResetPlatform();
        ResetToolkit();
        ResetPlot();
        Open("key Enter\n");
        TavolinPlot.CurrentScale = 6;
        int status = 0;
        const std::string trace = Output([&] { status = EndStatus(c.call); });
        EXPECT_EQ(status, ExitFatal) << c.what;
        EXPECT_EQ(trace, std::string("message ") + c.message + "\n") << c.what;
        EXPECT_EQ(TavolinPlot.CurrentScale, 6) << c.what;
        for (const Scale& s : TavolinPlot.scales) EXPECT_EQ(s.xMax, 0) << c.what;
    }
}

// PlotLine does not choose a viewport, so UseViewport comes first. World (0, 0) maps to (0, 383),
// which is pixel (64, 431) once the viewport corner (64, 48) is added. A y of 5 is above the
// maximum of 1 and lands on row 48.
TEST_F(ScaleTest, PlotLineDrawsInTheAreaAlreadySet) {
    Open();
    MakeScale(1, 0, 10, 0, 1);
    UseViewport(0);
    SetDrawColour(12);
    PlotLine(0, 0, 10, 1);  // bottom left to top right of viewport 0
    EXPECT_EQ(SurfacePixel(64, 431), 12);
    EXPECT_EQ(SurfacePixel(575, 48), 12);
    PlotLine(0, 5, 10, 5);  // clamped onto the top edge
    EXPECT_EQ(SurfacePixel(300, 48), 12);
}

// The points run from bottom left to bottom right, then up to top right. Pixel (575, 200) lies on
// the second segment, so it is lit only when the third point is used.
TEST_F(ScaleTest, PlotCurveDrawsPoints1ToNInTheClippedViewport) {
    Open();
    MakeScale(1, 0, 10, 0, 1);
    CurveArray xs, ys;
    xs[1] = 0, ys[1] = 0;
    xs[2] = 10, ys[2] = 0;
    xs[3] = 10, ys[3] = 1;
    LabelViewport(4, "");  // leaves clipping off; the curve sets it on again
    SetDrawColour(10);

    PlotCurve(xs, ys, 1);
    EXPECT_EQ(CountLit({0, 0, 639, 479}), 0);  // one point: nothing drawn
    PlotCurve(xs, ys, 2);
    EXPECT_EQ(SurfacePixel(64, 431), 10);
    EXPECT_EQ(SurfacePixel(575, 431), 10);
    EXPECT_EQ(SurfacePixel(575, 200), 0);  // the third point was not used
    PlotCurve(xs, ys, 3);
    EXPECT_EQ(SurfacePixel(575, 200), 10);

    ClearGraphicsScreen();
    SetDrawColour(10);
    UseViewport(0);
    // Moves the drawing area off viewport 0 while its number stays selected, so the curve lands at
    // (64, 431) only if PlotCurve sets the area again.
    WholeScreen();
    PlotCurve(xs, ys, 3);  // selects the current viewport with clipping itself
    EXPECT_EQ(SurfacePixel(64, 431), 10);
}

// Counts above the capacity are limited to it, and zero or negative counts must be harmless too.
// The curve is level at 0.5: 383 x 0.5 = 191.5 rounds to 192, and 48 + 192 gives row 240.
TEST_F(ScaleTest, PlotCurveNeverReadsPastPoint401) {
    Open();
    MakeScale(1, 0, 400, 0, 1);
    CurveArray xs, ys;
    for (int i = 1; i <= CurveCapacity; ++i) xs[i] = i - 1, ys[i] = 0.5;
    SetDrawColour(10);
    for (int n : {402, 1000, INT_MAX, -5, 0}) PlotCurve(xs, ys, n);
    EXPECT_EQ(SurfacePixel(64, 240), 10);
    EXPECT_EQ(SurfacePixel(575, 240), 10);
}

// Under scale 0 PlotCurve replaces the bounds with round ones that enclose the data: 0..37 becomes
// 0..40 and 0.31..0.68 becomes 0.3..0.7. World x = 0 is then the left edge, pixel column 64, where
// the axis must fill all 384 rows.
TEST_F(ScaleTest, PlotCurveUnderScale0FitsItToTheData) {
    Open();
    CurveArray xs, ys;
    for (int i = 1; i <= 38; ++i) xs[i] = i - 1, ys[i] = 0.3 + 0.01 * i;  // 0..37, 0.31..0.68
    UseScale(0);
    UseViewport(0);
    PlotCurve(xs, ys, 38);
    EXPECT_EQ(TavolinPlot.CurrentScale, 0);
    EXPECT_EQ(TavolinPlot.scales[0].xMin, 0);
    EXPECT_EQ(TavolinPlot.scales[0].xMax, 40);
    EXPECT_DOUBLE_EQ(TavolinPlot.scales[0].yMin, 0.3);
    EXPECT_DOUBLE_EQ(TavolinPlot.scales[0].yMax, 0.7);
    for (int y = 48; y <= 431; ++y) ASSERT_EQ(SurfacePixel(64, y), 15) << y;  // the vertical axis
}

}  // namespace
