// axes.cpp - two axes through a crossing point, tic marks along all four edges of the current
// viewport and the number of every tic below and left of it.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform.h"
#include "tavolin_plot.h"
#include "tavolin_ui.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
static constexpr double MaxTicIntervals = 100;
static constexpr int MaxTicSteps = 1000;  // bounds a pass that starts far outside the range
static constexpr double TicLengthShare = 0.02;
static constexpr size_t TicLabelLength = 5;
static constexpr int XLabelGap = 6;  // pixels between the bottom edge and the numbers
static constexpr int YLabelGap = 5;  // pixels between the numbers and the left edge
static constexpr double SmallestDecimalTic = 0.001;  // below it numbers get a power of ten
// Blank pixels at least between two numbers of an axis: half a character side by side, so
// that two x numbers never read as one; none one above the other, where the font's own blank
// bottom row parts two lines.
static constexpr int XNumberSpace = GlyphPixels / 2;
static constexpr int YNumberSpace = 0;

struct NumberFormat {
    int width;
    int decimals;
};

// The screen pixels a tic number's characters other than blanks cover, corners included.
struct NumberBox {
    int left, top, right, bottom;
};

// One axis's tic positions in the order the two passes reach them, and what its numbers need.
struct AxisTics {
    std::vector<double> positions;
    double ticSize;
    NumberFormat format;
    bool vertical;    // the y axis: numbers left of the left edge; else x numbers below
    double min, max;  // the scale's range along the axis
};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Decimals for tics from 0.001 to below 1: one more for each power of ten below 1.
static int TicDecimals(double ticSize) {
    if (ticSize >= 0.1) return 1;
    return ticSize >= 0.01 ? 2 : 3;
}

// A tic's number as a whole mantissa and a power of ten ("5e-4", "-2e-5", "15e5", "5e16"),
// rounded to the power of ten at or below the tic size, so that neighbouring tics always
// differ; 0 as "0". Empty when that takes more than 5 characters: no number then, rather
// than a cut or rounded one that would read false.
static std::string PowerTicText(double value, double ticSize) {
    const double power = std::floor(std::log10(ticSize));
    if (!std::isfinite(power)) return "";
    int exponent = static_cast<int>(power);
    double mantissa = std::nearbyint(value / std::pow(10.0, exponent));
    if (!std::isfinite(mantissa)) return "";
    if (mantissa == 0) return "0";
    while (std::fmod(mantissa, 10) == 0) {
        mantissa /= 10;
        ++exponent;
    }
    if (std::fabs(mantissa) >= 1e5) return "";  // five digits and more leave no room
    char text[32];
    std::snprintf(text, sizeof text, "%.0fe%d", mantissa, exponent);
    return std::strlen(text) <= TicLabelLength ? text : "";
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

// A mark that the transform puts on an edge because it lies outside the scale gets no
// number: written there it would read false.
static bool Numbered(const AxisTics& axis, double position) {
    const double slack = axis.ticSize / 2;
    return position >= axis.min - slack && position <= axis.max + slack;
}

// One form for all the numbers of an axis: decimals as NumStr gives them, from a thousandth
// up, while every number fits 5 characters so; otherwise all with a power of ten.
static bool DecimalsFit(const AxisTics& axis) {
    if (axis.ticSize < SmallestDecimalTic) return false;
    for (double p : axis.positions)
        if (Numbered(axis, p) &&
            NumStr(p, axis.format.width, axis.format.decimals).size() > TicLabelLength)
            return false;
    return true;
}

// How far a span of screen pixels first..last must move to lie within 0..maxPixel; 0 when
// it does already.
static int ShiftOntoScreen(int first, int last, int maxPixel) {
    if (first < 0) return -first;
    if (last > maxPixel) return maxPixel - last;
    return 0;
}

// The box of a number's characters other than blanks whose text box starts at the screen
// pixel (left, top).
static NumberBox InkBox(const std::string& text, int left, int top) {
    const int cell = GlyphPixels * Tavolin.TextCharSize;
    const int first = static_cast<int>(text.find_first_not_of(' '));
    const int last = static_cast<int>(text.find_last_not_of(' '));
    return {left + cell * first, top, left + cell * (last + 1) - 1, top + cell - 1};
}

// Moves the anchor point (relative to the current viewport) of a tic number whose text box
// starts at the screen pixel (left, top), so that its characters other than blanks lie
// wholly on the screen: the edges must not cut a digit or a minus sign. Gives their box.
static NumberBox KeepNumberOnScreen(const std::string& text, int left, int top, int& x, int& y) {
    const NumberBox ink = InkBox(text, left, top);
    const int dx = ShiftOntoScreen(ink.left, ink.right, MaxPixelX());
    const int dy = ShiftOntoScreen(ink.top, ink.bottom, MaxPixelY());
    x += dx;
    y += dy;
    return {ink.left + dx, ink.top + dy, ink.right + dx, ink.bottom + dy};
}

// True when two numbers come closer than the space an axis keeps between its numbers.
static bool Crowded(const NumberBox& a, const NumberBox& b) {
    return a.left - XNumberSpace <= b.right && b.left - XNumberSpace <= a.right &&
           a.top - YNumberSpace <= b.bottom && b.top - YNumberSpace <= a.bottom;
}

// Selects the current viewport without clipping, so numbers may lie outside it.
static void SelectCurrentViewportUnclipped() {
    const Viewport& v = TavolinPlot.viewports[TavolinPlot.CurrentViewport];
    SetDrawingArea(v.x1, v.y1, v.x2, v.y2, false);
}

// Writes the number of a tic, x numbers centred under the bottom edge and y numbers
// right-aligned left of the left edge, unless it would crowd a number already written on
// the axis: then only its mark shows.
static void WriteTicLabel(const AxisTics& axis, double position, const std::string& text,
                          std::vector<NumberBox>& written) {
    if (text.find_first_not_of(' ') == std::string::npos) return;
    const Scale& s = TavolinPlot.scales[TavolinPlot.CurrentScale];
    Viewport& v = TavolinPlot.viewports[TavolinPlot.CurrentViewport];
    const int cell = GlyphPixels * Tavolin.TextCharSize;
    const int width = cell * static_cast<int>(text.size());
    int16_t px, py;
    int ax, ay, left, top;
    if (axis.vertical) {
        WorldToScreen(s.xMin, position, px, py);
        ax = px - YLabelGap, ay = py;
        left = ax - width, top = ay - cell / 2;
    } else {
        WorldToScreen(position, s.yMin, px, py);
        ax = px, ay = py + XLabelGap;
        left = ax - width / 2, top = ay;
    }
    const NumberBox box = KeepNumberOnScreen(text, v.x1 + left, v.y1 + top, ax, ay);
    for (const NumberBox& other : written)
        if (Crowded(box, other)) return;
    written.push_back(box);
    if (axis.vertical && box.left < v.yNumbersLeft) v.yNumbersLeft = static_cast<int16_t>(box.left);
    SelectCurrentViewportUnclipped();
    SetTextAnchor(axis.vertical ? AnchorRight : AnchorCentre,
                  axis.vertical ? AnchorCentre : AnchorTop);
    DrawTextAt(ax, ay, text);
    SetTextAnchor(AnchorLeft, AnchorTop);
}

// The numbers of an axis's tics in the order they were reached, in the axis's one form.
static void WriteTicLabels(const AxisTics& axis) {
    const bool decimals = DecimalsFit(axis);
    std::vector<NumberBox> written;
    for (double p : axis.positions)
        if (Numbered(axis, p))
            WriteTicLabel(axis, p,
                          decimals ? NumStr(p, axis.format.width, axis.format.decimals)
                                   : PowerTicText(p, axis.ticSize),
                          written);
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

// The x tics on the bottom and top edges, upward then downward from the crossing point,
// then their numbers.
static void DrawXTics(const Scale& s, double xCross, double t) {
    const double length = TicLengthShare * (s.yMax - s.yMin);
    AxisTics axis{{}, t, XTicFormat(t), false, s.xMin, s.xMax};
    int steps = 0;
    for (double x = xCross; x <= s.xMax;) {
        PlotLine(x, s.yMin, x, s.yMin + length);
        PlotLine(x, s.yMax, x, s.yMax - length);
        axis.positions.push_back(x);
        if (!NextTic(x, t, steps)) break;
    }
    steps = 0;
    for (double x = xCross; x >= s.xMin;) {
        PlotLine(x, s.yMin, x, s.yMin + length);
        PlotLine(x, s.yMax, x, s.yMax - length);
        axis.positions.push_back(x);
        if (!NextTic(x, -t, steps)) break;
    }
    WriteTicLabels(axis);
}

// The y tics on the left and right edges, the downward pass going on from where the upward
// stopped, then their numbers.
static void DrawYTics(const Scale& s, double yCross, double t) {
    const double length = TicLengthShare * (s.xMax - s.xMin);
    AxisTics axis{{}, t, YTicFormat(t), true, s.yMin, s.yMax};
    double y = yCross;
    int steps = 0;
    while (y <= s.yMax - t) {
        PlotLine(s.xMin, y, s.xMin + length, y);
        PlotLine(s.xMax, y, s.xMax - length, y);
        axis.positions.push_back(y);
        if (!NextTic(y, t, steps)) break;
    }
    steps = 0;
    while (y >= s.yMin) {
        PlotLine(s.xMin, y, s.xMin + length, y);
        PlotLine(s.xMax, y, s.xMax - length, y);
        axis.positions.push_back(y);
        if (!NextTic(y, -t, steps)) break;
    }
    WriteTicLabels(axis);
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
