// viewport.cpp - the numbered viewports: defined from normalised screen fractions, painted,
// selected and labelled on any side.
#include <algorithm>
#include <array>
#include <string>

#include "platform.h"
#include "tavolin_plot.h"
#include "tavolin_ui.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------

struct LabelPlace {
    int direction;  // TextHorizontal or TextVertical
    int x;          // reference point relative to the viewport's top-left corner
    int y;
};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Selects a viewport's rectangle as drawing area.
static void SelectViewport(int vNum, bool clip) {
    const Viewport& v = TavolinPlot.viewports[vNum];
    SetDrawingArea(v.x1, v.y1, v.x2, v.y2, clip);
}

// The corners of a viewport's frame, relative to its top-left corner.
static std::array<PixelPoint, 4> ViewportCorners(int vNum) {
    const Viewport& v = TavolinPlot.viewports[vNum];
    const int w = v.x2 - v.x1;
    const int h = v.y2 - v.y1;
    return {{{0, 0}, {0, h}, {w, h}, {w, 0}}};
}

// Direction and reference point of a label on one side of a w x h viewport.
static LabelPlace PlaceLabel(int side, int w, int h, int d) {
    switch (side) {
        case 0:
            return {TextVertical, -2 * d, h / 2};
        case 1:
            return {TextVertical, w + d, h / 2};
        case 2:
            return {TextHorizontal, w / 2, -d};
        case 3:
            return {TextHorizontal, w / 2, h + d};
        default:
            return {TextHorizontal, w / 2, d};
    }
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Stores the pixel rectangle of a viewport; it is neither selected nor made current.
void MakeViewport(int vNum, double xLeft, double xRight, double yBottom, double yTop) {
    if (xLeft == xRight || yBottom == yTop)
        FatalError("Error in definition of bounds of viewport " + NumStr(vNum, 2, 0));
    CheckTableNumber(vNum, "viewport", "vNum");
    Viewport& v = TavolinPlot.viewports[vNum];
    v.x1 = RoundToInt16(xLeft * MaxPixelX());
    v.x2 = RoundToInt16(xRight * MaxPixelX());
    v.y1 = RoundToInt16((1 - yTop) * MaxPixelY());
    v.y2 = RoundToInt16((1 - yBottom) * MaxPixelY());
    v.yNumbersLeft = INT16_MAX;
}

// Makes the viewport current and shows it as a frame in the drawing colour around the background.
void PaintViewport(int vNum) {
    CheckTableNumber(vNum, "viewport", "vNum");
    TavolinPlot.CurrentViewport = static_cast<int16_t>(vNum);
    TavolinPlot.viewports[vNum].yNumbersLeft = INT16_MAX;
    SelectViewport(vNum, true);
    SetFill(1, Tavolin.BackgroundColour);
    const std::array<PixelPoint, 4> corners = ViewportCorners(vNum);
    FillPolygon(4, corners.data());
}

// Makes the viewport current and draws its frame once more in the drawing colour, leaving
// what is inside: it restores the frame where marks were erased.
void OutlineViewport(int vNum) {
    CheckTableNumber(vNum, "viewport", "vNum");
    TavolinPlot.CurrentViewport = static_cast<int16_t>(vNum);
    SelectViewport(vNum, true);
    const std::array<PixelPoint, 4> corners = ViewportCorners(vNum);
    DrawPolygon(4, corners.data());
}

// Makes the viewport current and selects it with clipping; draws nothing.
void UseViewport(int vNum) {
    CheckTableNumber(vNum, "viewport", "vNum");
    TavolinPlot.CurrentViewport = static_cast<int16_t>(vNum);
    SelectViewport(vNum, true);
}

// A label on the left moves further left, as far as the screen allows, to keep one blank
// column between it and the y numbers: written over them it would hide a minus sign.
static void ClearOfYNumbers(const Viewport& v, LabelPlace& place) {
    const int half = GlyphPixels * Tavolin.TextCharSize / 2;
    const int clear = v.yNumbersLeft - v.x1 - 1 - half;
    place.x = std::max(std::min(place.x, clear), half - v.x1);
}

// Writes a text centred beside or inside the current viewport; other sides write nothing.
void LabelViewport(int side, const std::string& text) {
    if (side < 0 || side > 4) return;
    const Viewport& v = TavolinPlot.viewports[TavolinPlot.CurrentViewport];
    LabelPlace place = PlaceLabel(side, v.x2 - v.x1, v.y2 - v.y1, MaxPixelX() / 30);
    if (side == 0) ClearOfYNumbers(v, place);
    SelectViewport(TavolinPlot.CurrentViewport, false);  // the label may lie outside
    SetTextAnchor(AnchorCentre, AnchorCentre);
    SetTextFont(Tavolin.TextFont, place.direction, Tavolin.TextCharSize);
    DrawTextAt(place.x, place.y, text.substr(0, MaxTextLength));
    SetTextAnchor(AnchorLeft, AnchorTop);
    SetTextFont(Tavolin.TextFont, TextHorizontal, Tavolin.TextCharSize);
}
