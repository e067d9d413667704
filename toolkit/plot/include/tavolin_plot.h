// tavolin_plot.h - the plotting half of the Tavolin toolkit: its state record (the graphics
// mode, the viewport and scale tables with the axes drawn under each scale, and the input
// port), graphics
// start-up and shutdown, numbered viewports and scales, the world-to-screen transform, axes
// with tic marks, automatic scaling and the pointer mapped back to world coordinates.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tavolin_ui.h"

//------------------------------------------------------------------------------------
// The plot half's state (graphics.cpp)
//------------------------------------------------------------------------------------
struct Viewport {
    int16_t x1;  // left pixel column
    int16_t y1;  // top pixel row
    int16_t x2;  // right pixel column
    int16_t y2;  // bottom pixel row
    // The leftmost screen column of the y numbers DrawAxes wrote beside it since it was
    // defined or painted, so that a label on its left keeps clear of them; INT16_MAX for none.
    int16_t yNumbersLeft = INT16_MAX;
};

// The axes DrawAxes drew under a scale, so that they can be drawn again over erasures.
struct AxesRecord {
    bool drawn = false;  // false until drawn, after a refusal and when the scale is defined anew
    double xCross = 0;
    double yCross = 0;
    double xTicSize = 0;
    double yTicSize = 0;
};

struct Scale {
    double xMin;        // world x at the left edge
    double yMin;        // world y at the bottom edge
    double xMax;        // world x at the right edge
    double yMax;        // world y at the top edge
    AxesRecord axes{};  // the axes last drawn under this scale
};

// Written by the plot half's own functions only; the ui half reads the input port through
// InputPortRectangle.
struct PlotState {
    int16_t GraphicsDriver = 0;  // adapter class; 0 = detect
    int16_t GraphicsMode = 4;
    bool GraphicsActive = false;
    std::array<Viewport, TableSize> viewports{};  // all zeros at start
    std::array<Scale, TableSize> scales{};        // all zeros at start
    int16_t CurrentViewport = 0;
    int16_t CurrentScale = 0;
    InputPortRect InputPort{};
};

extern PlotState TavolinPlot;

// Back to the initial values, for tests.
void ResetPlot();

//------------------------------------------------------------------------------------
// The series type: 401 reals numbered from 1
//------------------------------------------------------------------------------------
constexpr int CurveCapacity = 401;  // points 1 to 401

struct CurveArray {
    double point[CurveCapacity + 1] = {};  // point[1] .. point[401]; point[0] is never used

    double& operator[](int i) { return point[i]; }
    const double& operator[](int i) const { return point[i]; }
};

//------------------------------------------------------------------------------------
// Graphics start-up and shutdown (graphics.cpp)
//------------------------------------------------------------------------------------
void StartGraphics();        // adapter, adaptations, surface, input port, viewport 0, mouse
void StopGraphics();         // clears the screen and returns to text mode
void ClearGraphicsScreen();  // drawing state reset, whole screen colour 0
void MakeInputPort(double xLeft, double xRight, double yBottom, double yTop);

//------------------------------------------------------------------------------------
// Viewports (viewport.cpp)
//------------------------------------------------------------------------------------
void MakeViewport(int vNum, double xLeft, double xRight, double yBottom, double yTop);
void PaintViewport(int vNum);
void UseViewport(int vNum);
// The viewport made current and its frame drawn again in the drawing colour, inside untouched.
void OutlineViewport(int vNum);
// side: 0 left (vertical), 1 right (vertical), 2 above, 3 below, 4 inside at the top.
void LabelViewport(int side, const std::string& text);

//------------------------------------------------------------------------------------
// Scales and the transform (scale.cpp)
//------------------------------------------------------------------------------------
void MakeScale(int sNum, double xMin, double xMax, double yMin, double yMax);
void UseScale(int sNum);
// Pixel column and row relative to the current viewport's top-left corner.
void WorldToScreen(double x, double y, int16_t& sx, int16_t& sy);
void PlotLine(double xFrom, double yFrom, double xTo, double yTo);
// The polyline through points 1 to n (curve.cpp); scale 0 is fitted to the data first.
void PlotCurve(const CurveArray& xs, const CurveArray& ys, int n);

//------------------------------------------------------------------------------------
// Axes (axes.cpp) and automatic scaling (autoscale.cpp)
//------------------------------------------------------------------------------------
void DrawAxes(double xCross, double yCross, double xTicSize, double yTicSize);
// The axes DrawAxes last drew under the current scale, drawn again over erasures; nothing
// when none were drawn.
void RedrawAxes();
void AutoScale(int sNum, const CurveArray& xs, const CurveArray& ys, int n);
// AutoScale's fitting and framing for data extents found by the caller (several curves
// sharing one scale): power-of-ten bounds, MakeScale, DrawAxes. A NaN or infinite bound
// takes the other one; two give -1..1.
void AutoScaleBounds(int sNum, double xLo, double xHi, double yLo, double yHi);
// Widens lo..hi to the finite values of points 1 to n; a NaN bound takes the first value.
void WidenExtent(const CurveArray& values, int n, double& lo, double& hi);

//------------------------------------------------------------------------------------
// Pointer to world (pointer.cpp)
//------------------------------------------------------------------------------------
// World point under the pointer in viewport vNum with scale sNum, and whether it lies inside.
void PointerToWorld(double& x, double& y, int vNum, int sNum, bool& inside);
void WaitClick();  // one press and release of any button; returns at once without a mouse
