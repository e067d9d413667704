// message.cpp - the text-cell grid, key waiting, the beep, boxes, the whole screen as drawing
// area and the message line across the top of the screen.
#include <algorithm>
#include <string>

#include "platform.h"
#include "tavolin_ui.h"

//------------------------------------------------------------------------------------
// Constants
//------------------------------------------------------------------------------------
static constexpr int BeepHz = 220;
static constexpr int BeepMs = 200;
static constexpr int BoxDepth = 3;
static const char* const BannerText = "TAVOLIN ver 6.01";

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
int TopStripBottom() { return Tavolin.CellHeight / 2 + 10; }

// Top-left pixel of a text cell; columns and rows count from 1.
CellPixel CellToPixel(int column, int row) {
    return CellPixel{RoundToInt16((column - 0.6) * Tavolin.CellWidth),
                     RoundToInt16((row - 0.6) * Tavolin.CellHeight)};
}

// Writes text from the top-left corner of a cell in the current colour and text style.
void DrawCellText(int column, int row, const std::string& text) {
    const CellPixel p = CellToPixel(column, row);
    DrawTextAt(p.x, p.y, text.substr(0, MaxTextLength));
}

// A special key leaves its scan code buffered for the next reader.
void WaitKey() { ReadKeyCode(); }

// A short low tone, traced so scripted runs can see it.
void Beep() {
    TraceLine("beep");
    StartTone(BeepHz);
    Pause(BeepMs);
    StopTone();
}

// A 3-D bar with its top face; leaves the drawing colour at BarTextColour.
void DrawBox(int x1, int y1, int x2, int y2, int outline, int fill) {
    SetFill(1, fill);
    SetDrawColour(outline);
    FillBoxWithDepth(x1, y1, x2, y2, BoxDepth, true);
    SetDrawColour(Tavolin.BarTextColour);
}

// The whole screen as drawing area, without clipping; the current viewport stays.
void WholeScreen() { SetDrawingArea(0, 0, MaxPixelX(), MaxPixelY(), false); }

// A bar with the text across the top strip, or the strip erased for an empty text.
void ShowMessage(const std::string& text) {
    const std::string shown = text.substr(0, MaxTextLength);
    if (ScriptActive()) TraceLine(shown.empty() ? "message" : "message " + shown);
    SetTextFont(Tavolin.TextFont, TextHorizontal, Tavolin.TextCharSize);
    SetTextAnchor(AnchorLeft, AnchorTop);
    WholeScreen();
    if (shown.empty()) {
        // reaches MaxPixelX so that the menu buttons and the date box go too
        DrawBox(0, 0, MaxPixelX(), TopStripBottom(), Tavolin.BarEraseColour,
                Tavolin.BarEraseColour);
    } else {
        DrawBox(0, 0, MaxPixelX() - 1, TopStripBottom(), Tavolin.BarTextColour, Tavolin.BarColour);
        SetDrawColour(Tavolin.TextColour);
        DrawCellText(2, 1, shown);
    }
    SetDrawColour(Tavolin.TextColour);
}

// The text starts in column 2 of the strip.
int MessageColumns() {
    const int cell = GlyphPixels * Tavolin.TextCharSize;
    return std::min(MaxTextLength, (MaxPixelX() + 1 - CellToPixel(2, 1).x) / cell);
}

// The toolkit's name and version until a key is pressed.
void ShowBanner() {
    ShowMessage(BannerText);
    WaitKey();
    ShowMessage("");
}
