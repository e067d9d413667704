// message.cpp - the text-cell grid, key waiting, the beep, boxes and menu buttons, the
// message line across the top of the screen and the date box.
#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/surface.h"
#include "toolkit/plot/tavolin_plot.h"
#include "toolkit/ui/tavolin_ui.h"

//------------------------------------------------------------------------------------
// Constants
//------------------------------------------------------------------------------------
static constexpr int BeepHz = 220;
static constexpr int BeepMs = 200;
static constexpr int BoxDepth = 3;
static constexpr int ButtonHalfHeight = 8;
static constexpr int ButtonHalfCells = 5;  // a menu button is ten cells wide
static constexpr int DateTextLength = 10;
static constexpr int DateBoxInset = 60;    // date box centre, pixels left of MaxPixelX
static const char* const BannerText = "TAVOLIN ver 6.01";

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Bottom row of the top strip shared by messages and the menu bar.
static int StripBottom() { return Tavolin.CellHeight / 2 + 10; }

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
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

// A button ten cells wide centred on (x, y); highlighted shows inverse colours.
void DrawMenuButton(int x, int y, int highlighted, const std::string& text) {
    const bool on = highlighted == 1;
    const int halfWidth = ButtonHalfCells * Tavolin.CellWidth;
    DrawBox(x - halfWidth, y - ButtonHalfHeight, x + halfWidth, y + ButtonHalfHeight,
            Tavolin.BarTextColour, on ? Tavolin.BarTextColour : Tavolin.BarColour);
    SetTextFont(Tavolin.MenuFont, TextHorizontal, Tavolin.MenuTextSize);
    SetTextAnchor(AnchorCentre, AnchorCentre);
    SetDrawColour(on ? Tavolin.BarColour : Tavolin.BarTextColour);
    DrawTextAt(x, y, text.substr(0, MaxMenuText));
    SetTextAnchor(AnchorLeft, AnchorTop);
}

// A bar with the text across the top strip, or the strip erased for an empty text.
void ShowMessage(const std::string& text) {
    const std::string shown = text.substr(0, MaxTextLength);
    if (ScriptActive()) TraceLine(shown.empty() ? "message" : "message " + shown);
    SetTextFont(Tavolin.TextFont, TextHorizontal, Tavolin.TextCharSize);
    SetTextAnchor(AnchorLeft, AnchorTop);
    WholeScreen();
    if (shown.empty()) {
        // reaches MaxPixelX so that the menu buttons and the date box go too
        DrawBox(0, 0, MaxPixelX(), StripBottom(), Tavolin.BarEraseColour, Tavolin.BarEraseColour);
    } else {
        DrawBox(0, 0, MaxPixelX() - 1, StripBottom(), Tavolin.BarTextColour, Tavolin.BarColour);
        SetDrawColour(Tavolin.TextColour);
        DrawCellText(2, 1, shown);
    }
    SetDrawColour(Tavolin.TextColour);
}

// The toolkit's name and version until a key is pressed.
void ShowBanner() {
    ShowMessage(BannerText);
    WaitKey();
    ShowMessage("");
}

// Today as month/day/yy without leading zeros on month and day.
std::string DateText() {
    const CalendarDate today = Today();
    const int yy = ((today.year % 100) + 100) % 100;  // third and fourth digits of the year
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d/%02d", today.month, today.day, yy);
    return std::string(text).substr(0, DateTextLength);
}

// The date in a button at the right end of the top strip.
void ShowDate() { DrawMenuButton(MaxPixelX() - DateBoxInset, Tavolin.CellHeight / 2 + 2, 0, DateText()); }
