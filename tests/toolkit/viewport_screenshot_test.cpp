// A whole graph drawn the way the graph pages draw one: a painted viewport, a scale fitted
// to a known curve with its axes, labels on all five sides and two curves, one of them
// clamped onto the edges; checked pixel by pixel where the drawing fixes the pixels.
#include <cstdlib>
#include <string>

#include "tests/toolkit/fixture.h"

namespace {

// Viewport 4 at 640 x 480: 64, 153 .. 479, 431 (415 x 278 pixels). The curve is the line
// from (0, -0.75) to (40, 0.75), so the scale is x 0..40 by 10 and y -1..1 by 1.
constexpr int X1 = 64, Y1 = 153, X2 = 479, Y2 = 431;

class ScreenshotTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        Open();
        MakeViewport(4, 0.1, 0.75, 0.1, 0.68);
        for (int i = 1; i <= CurveCapacity; ++i) {
            xs[i] = (i - 1) / 10.0;
            ys[i] = (i - 1) / 400.0 * 1.5 - 0.75;
        }
        SetDrawColour(7);
        PaintViewport(4);
        AutoScale(4, xs, ys, 401);
        SetDrawColour(15);
        for (int side = 0; side <= 4; ++side) LabelViewport(side, "Side" + std::to_string(side));
        SetDrawColour(14);
        UseViewport(4);
        UseScale(4);
        PlotCurve(xs, ys, 401);
        CurveArray highX, highY, lowX, lowY;  // far above the scale, then far below it
        highX[1] = 0, highY[1] = 5, highX[2] = 20, highY[2] = 5;
        lowX[1] = 20, lowY[1] = -5, lowX[2] = 40, lowY[2] = -5;
        PlotCurve(highX, highY, 2);
        PlotCurve(lowX, lowY, 2);
        if (const char* png = std::getenv("PALLORIN_TEST_PNG")) WriteScreenPng(png);
    }

    CurveArray xs, ys;
};

TEST_F(ScreenshotTest, FrameAndBackground) {
    EXPECT_EQ(TavolinPlot.scales[4].xMin, 0);
    EXPECT_EQ(TavolinPlot.scales[4].xMax, 40);
    EXPECT_EQ(TavolinPlot.scales[4].yMin, -1);
    EXPECT_EQ(TavolinPlot.scales[4].yMax, 1);
    for (int x = 274; x <= X2; ++x)
        ASSERT_EQ(SurfacePixel(x, Y1), 7) << x;  // top edge right of the clamped curve
    for (int x = X1 + 1; x <= 271; ++x)          // bottom edge left of it, but for the tic
        if (x != X1 + 104) {
            ASSERT_EQ(SurfacePixel(x, Y2), 7) << x;
        }
    for (int y = 200; y <= 224; ++y)
        ASSERT_EQ(SurfacePixel(X2, y), 7) << y;  // right edge above the curve's end
    EXPECT_EQ(SurfacePixel(300, 200), Tavolin.BackgroundColour);
    EXPECT_EQ(SurfacePixel(X1 + 1, Y1 + 10), Tavolin.BackgroundColour);
    EXPECT_EQ(SurfacePixel(X2 + 1, 300), 0);  // nothing outside but labels and numbers
    EXPECT_EQ(SurfacePixel(300, Y1 - 1), 0);
}

TEST_F(ScreenshotTest, AxisLinesAndTicMarks) {
    // the vertical axis at x 0 is the left edge; the horizontal axis at y 0 is row 139
    for (int x = X1; x <= X2; ++x)
        if (x < 270 || x > 274) {
            ASSERT_EQ(SurfacePixel(x, Y1 + 139), 7) << x;
        }
    for (int y = Y1 + 1; y < Y2; ++y)
        if (y < 394 || y > 398) {
            ASSERT_EQ(SurfacePixel(X1, y), 7) << y;
        }
    // x tics at columns 0, 104, 208, 311, 415; lower ones rows 272 to 278 (the bottom row is
    // yellow from column 208 on), upper ones 0 to 6
    for (int column : {104, 208, 311}) {
        for (int row = 272; row <= 277; ++row)
            EXPECT_EQ(SurfacePixel(X1 + column, Y1 + row), 7) << column;
        EXPECT_EQ(SurfacePixel(X1 + column, Y1 + 271), Tavolin.BackgroundColour) << column;
        EXPECT_EQ(SurfacePixel(X1 + column + 1, Y1 + 275), Tavolin.BackgroundColour) << column;
        for (int row = 1; row <= 6; ++row)
            EXPECT_EQ(SurfacePixel(X1 + column, Y1 + row), 7) << column;
        EXPECT_EQ(SurfacePixel(X1 + column, Y1 + 7), Tavolin.BackgroundColour) << column;
    }
    // y tics at -1, 0, 1: 0.8 world units, 8 pixels, in from both side edges
    for (int x = X1; x <= X1 + 8; ++x) EXPECT_EQ(SurfacePixel(x, Y1 + 139), 7);
    for (int x = X2 - 8; x <= X2; ++x) EXPECT_EQ(SurfacePixel(x, Y1 + 139), 7);
}

TEST_F(ScreenshotTest, CurvePointsAndClampedCurvesOnTheEdges) {
    EXPECT_EQ(SurfacePixel(X1, Y1 + 243), 14);        // (0, -0.75): row 243.25
    EXPECT_EQ(SurfacePixel(X1 + 104, Y1 + 191), 14);  // (10, -0.375): column 103.75, row 191.125
    EXPECT_EQ(SurfacePixel(X1 + 208, Y1 + 139), 14);  // (20, 0): column 207.5, on the axis
    EXPECT_EQ(SurfacePixel(X2, Y1 + 35), 14);         // (40, 0.75): row 34.75
    for (int x = X1; x <= X1 + 208; ++x)
        ASSERT_EQ(SurfacePixel(x, Y1), 14) << x;  // y 5 on the top edge
    for (int x = X1 + 208; x <= X2; ++x)
        ASSERT_EQ(SurfacePixel(x, Y2), 14) << x;  // y -5 on the bottom edge
}

TEST_F(ScreenshotTest, LabelsOnAllFiveSidesAndTicNumbers) {
    const int d = 21, w = X2 - X1, h = Y2 - Y1;
    EXPECT_GT(CountLit({X1 - 2 * d - 4, Y1 + h / 2 - 16, X1 - 2 * d + 4, Y1 + h / 2 + 16}),
              20);                                                                        // left
    EXPECT_GT(CountLit({X2 + d - 4, Y1 + h / 2 - 16, X2 + d + 4, Y1 + h / 2 + 16}), 20);  // right
    EXPECT_GT(CountLit({X1 + w / 2 - 16, Y1 - d - 4, X1 + w / 2 + 16, Y1 - d + 4}), 20);  // above
    EXPECT_GT(CountLit({X1 + w / 2 - 16, Y2 + d - 4, X1 + w / 2 + 16, Y2 + d + 4}), 20);  // below
    int inside = 0;  // the title inside, in white on the background
    for (int y = Y1 + d - 4; y <= Y1 + d + 4; ++y)
        for (int x = X1 + w / 2 - 16; x <= X1 + w / 2 + 16; ++x)
            inside += SurfacePixel(x, y) == 15 ? 1 : 0;
    EXPECT_GT(inside, 20);
    // numbers under the tics of 0, 20 and 40, their tops 6 pixels below the bottom edge
    for (int column : {0, 208, 415})
        EXPECT_GT(CountLit({X1 + column - 12, Y2 + 6, X1 + column + 12, Y2 + 13}), 4);
    EXPECT_EQ(CountLit({X1 + 150, Y2 + 1, X1 + 180, Y2 + 13}), 0);
    EXPECT_EQ(CountLit({X1 - 4, Y2 + 1, 639, Y2 + 5}), 0);
    // y numbers end 5 pixels left of the left edge
    EXPECT_GT(CountLit({X1 - 5 - 32, Y1 + 139 - 4, X1 - 6, Y1 + 139 + 3}), 4);
    EXPECT_EQ(CountLit({X1 - 5, Y1, X1 - 1, Y2}), 0);
}

}  // namespace
