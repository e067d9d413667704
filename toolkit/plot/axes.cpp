// axes.cpp - two axes through a crossing point, tic marks along all four edges of the current
// viewport and the number of every tic below and left of it.
#include <cmath>
#include <cstdio>
#include <string>

#include "platform.h"
#include "tavolin_plot.h"
#include "tavolin_ui.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
static constexpr double MaxTicIntervals = 100;
static constexpr int MaxTicSteps = 1000;  // bounds a pass that starts far outside the range
static constexpr double TicLengthShare = 0.02;
static constexpr int TicLabelLength = 5;
static constexpr int XLabelGap = 6;    // pixels between the bottom edge and the numbers
static constexpr int YLabelGap = 5;    // pixels between the numbers and the left edge
static constexpr int GlyphPixels = 8;  // the font's cell at character size 1
static constexpr double SmallestDecimalTic = 0.001;   // below it numbers get a power of ten
static constexpr double LargestWholeMantissa = 1e15;  // larger ones come of a crossing far away

struct NumberFormat {
    int width;
    int decimals;
};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Decimals for tics from 0.001 to below 1: one more for each power of ten below 1.
static int TicDecimals(double ticSize) {
    if (ticSize >= 0.1) return 1;
    return ticSize >= 0.01 ? 2 : 3;
}

// The number of a tic that decimals cannot show truly within 5 characters (a tic smaller than
// a thousandth, or a number too long): a whole mantissa and a power of ten ("5e-4", "-2e-5",
// "15e5", "5e16"), rounded to the power of ten at or below the tic size, so that neighbouring
// tics always differ; 0 as "0".
static std::string PowerTicText(double value, double ticSize) {
    int exponent = static_cast<int>(std::floor(std::log10(ticSize)));
    double mantissa = std::nearbyint(value / std::pow(10.0, exponent));
    if (mantissa == 0 || !std::isfinite(mantissa)) return "0";
    while (std::fmod(mantissa, 10) == 0) {
        mantissa /= 10;
        ++exponent;
    }
    char text[64];
    if (std::fabs(mantissa) < LargestWholeMantissa)
        std::snprintf(text, sizeof text, "%.0fe%d", mantissa, exponent);
    else
        std::snprintf(text, sizeof text, "%.4g", value);  // a crossing far from the tics
    return text;
}

// Width and decimals of the x numbers.
static NumberFormat XTicFormat(double t) {
    if (t > 10) return {4, 0};
    if (t >= 1) return {3, 0};
    return {3, TicDecimals(t)};
}

// Width and decimals of the y numbers.
static NumberFormat YTicFormat(double t) {
    if (t >= 1) return {4, 0};
    return {4, TicDecimals(t)};
}

// The number of one tic: from a thousandth up as NumStr gives it when that fits 5 characters,
// otherwise with a power of ten, so that no digit is lost.
static std::string TicText(double value, double ticSize, NumberFormat format) {
    if (ticSize < SmallestDecimalTic) return PowerTicText(value, ticSize);
    const std::string text = NumStr(value, format.width, format.decimals);
    return text.size() <= TicLabelLength ? text : PowerTicText(value, ticSize);
}

// How far a span of screen pixels first..last must move to lie within 0..maxPixel; 0 when
// it does already.
static int ShiftOntoScreen(int first, int last, int maxPixel) {
    if (first < 0) return -first;
    if (last > maxPixel) return maxPixel - last;
    return 0;
}

// Moves the anchor point (relative to the current viewport) of a tic number whose text box
// starts at the screen pixel (left, top), so that its characters other than blanks lie
// wholly on the screen: the edges must not cut a digit or a minus sign.
static void KeepNumberOnScreen(const std::string& text, int left, int top, int& x, int& y) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return;
    const size_t last = text.find_last_not_of(' ');
    const int cell = GlyphPixels * Tavolin.TextCharSize;
    x += ShiftOntoScreen(left + cell * static_cast<int>(first),
                         left + cell * static_cast<int>(last + 1) - 1, MaxPixelX());
    y += ShiftOntoScreen(top, top + cell - 1, MaxPixelY());
}

// Selects the current viewport without clipping, so numbers may lie outside it.
static void SelectCurrentViewportUnclipped() {
    const Viewport& v = TavolinPlot.viewports[TavolinPlot.CurrentViewport];
    SetDrawingArea(v.x1, v.y1, v.x2, v.y2, false);
}

// Writes the number of an x tic centred under the bottom edge.
static void WriteXTicLabel(double x, double xTicSize) {
    SelectCurrentViewportUnclipped();
    const std::string text = TicText(x, xTicSize, XTicFormat(xTicSize));
    int16_t px, py;
    WorldToScreen(x, TavolinPlot.scales[TavolinPlot.CurrentScale].yMin, px, py);
    const Viewport& v = TavolinPlot.viewports[TavolinPlot.CurrentViewport];
    const int width = GlyphPixels * Tavolin.TextCharSize * static_cast<int>(text.size());
    int ax = px, ay = py + XLabelGap;
    KeepNumberOnScreen(text, v.x1 + ax - width / 2, v.y1 + ay, ax, ay);
    SetTextAnchor(AnchorCentre, AnchorTop);
    DrawTextAt(ax, ay, text);
    SetTextAnchor(AnchorLeft, AnchorTop);
}

// Writes the number of a y tic right-aligned left of the left edge.
static void WriteYTicLabel(double y, double yTicSize) {
    SelectCurrentViewportUnclipped();
    const std::string text = TicText(y, yTicSize, YTicFormat(yTicSize));
    int16_t px, py;
    WorldToScreen(TavolinPlot.scales[TavolinPlot.CurrentScale].xMin, y, px, py);
    const Viewport& v = TavolinPlot.viewports[TavolinPlot.CurrentViewport];
    const int cell = GlyphPixels * Tavolin.TextCharSize;
    int ax = px - YLabelGap, ay = py;
    KeepNumberOnScreen(text, v.x1 + ax - cell * static_cast<int>(text.size()), v.y1 + ay - cell / 2,
                       ax, ay);
    SetTextAnchor(AnchorRight, AnchorCentre);
    DrawTextAt(ax, ay, text);
    SetTextAnchor(AnchorLeft, AnchorTop);
}

// True when the range holds more than 100 tics of the size, or the size is zero.
static bool TooManyTics(double range, double ticSize) {
    return ticSize == 0 || range / ticSize > MaxTicIntervals;
}

// The next tic position, or false when the step no longer moves it or the pass is too long.
static bool NextTic(double& position, double step, int& steps) {
    const double next = position + step;
    if (next == position || ++steps >= MaxTicSteps) return false;
    position = next;
    return true;
}

// The x tics on the bottom and top edges, upward then downward from the crossing point.
static void DrawXTics(const Scale& s, double xCross, double t) {
    const double length = TicLengthShare * (s.yMax - s.yMin);
    int steps = 0;
    for (double x = xCross; x <= s.xMax;) {
        PlotLine(x, s.yMin, x, s.yMin + length);
        WriteXTicLabel(x, t);
        PlotLine(x, s.yMax, x, s.yMax - length);
        if (!NextTic(x, t, steps)) break;
    }
    steps = 0;
    for (double x = xCross; x >= s.xMin;) {
        PlotLine(x, s.yMin, x, s.yMin + length);
        PlotLine(x, s.yMax, x, s.yMax - length);
        WriteXTicLabel(x, t);
        if (!NextTic(x, -t, steps)) break;
    }
}

// The y tics on the left and right edges; the downward pass goes on from where the upward stopped.
static void DrawYTics(const Scale& s, double yCross, double t) {
    const double length = TicLengthShare * (s.xMax - s.xMin);
    double y = yCross;
    int steps = 0;
    while (y <= s.yMax - t) {
        PlotLine(s.xMin, y, s.xMin + length, y);
        WriteYTicLabel(y, t);
        PlotLine(s.xMax, y, s.xMax - length, y);
        if (!NextTic(y, t, steps)) break;
    }
    steps = 0;
    while (y >= s.yMin) {
        PlotLine(s.xMin, y, s.xMin + length, y);
        PlotLine(s.xMax, y, s.xMax - length, y);
        WriteYTicLabel(y, t);
        if (!NextTic(y, -t, steps)) break;
    }
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Axes through the crossing point with numbered tics; too many tics are reported and nothing drawn.
void DrawAxes(double xCross, double yCross, double xTicSize, double yTicSize) {
    AxesRecord& record = TavolinPlot.scales[TavolinPlot.CurrentScale].axes;
    const Scale s = TavolinPlot.scales[TavolinPlot.CurrentScale];
    SetTextFont(Tavolin.TextFont, TextHorizontal, Tavolin.TextCharSize);
    if (TooManyTics(s.xMax - s.xMin, xTicSize) || TooManyTics(s.yMax - s.yMin, yTicSize)) {
        record.drawn = false;
        ShowMessage("Error in ticSize or Scale Selection");
        WaitKey();
        return;
    }
    record = {true, xCross, yCross, xTicSize, yTicSize};
    PlotLine(xCross, s.yMin, xCross, s.yMax);
    PlotLine(s.xMin, yCross, s.xMax, yCross);
    if (xTicSize > 0) DrawXTics(s, xCross, xTicSize);
    if (yTicSize > 0) DrawYTics(s, yCross, yTicSize);
}

// Draws the axes that DrawAxes last drew under the current scale once more, in the current
// drawing colour, to restore them where marks were erased; nothing when none were drawn, so
// that a refusal is neither shown nor awaited twice.
void RedrawAxes() {
    const AxesRecord a = TavolinPlot.scales[TavolinPlot.CurrentScale].axes;
    if (a.drawn) DrawAxes(a.xCross, a.yCross, a.xTicSize, a.yTicSize);
}
