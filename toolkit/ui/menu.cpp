// menu.cpp - the menu bar: up to ten buttons in the top strip, chosen from by cursor keys,
// initials, Enter or a mouse click; the strip is erased when a choice is made. The menu
// buttons and the date box at the strip's right end.
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform.h"
#include "tavolin_ui.h"

//------------------------------------------------------------------------------------
// Constants
//------------------------------------------------------------------------------------
static constexpr int ButtonHalfHeight = 8;
static constexpr int ButtonHalfCells = 5;  // a menu button is ten cells wide
static constexpr int DateTextLength = 10;
static constexpr int DateBoxInset = 60;  // date box centre, pixels left of MaxPixelX

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// The number of buttons shown and chosen from: 1 to 10 whatever the record holds.
static int ItemsShown(const Menu& menu) { return std::clamp<int>(menu.count, 1, MaxMenuItems); }

// Centre column of button i.
static int ButtonX(int i) { return 90 * i - 50; }

// Centre row of every button.
static int ButtonY() { return Tavolin.CellHeight / 2 + 2; }

// Polls without pause until a key is waiting (left unread) or a click is complete;
// true for a click, which wins over a key seen in the same pass.
static bool WaitMenuEvent(bool& held, int& x, int& y) {
    for (;;) {
        const bool key = KeyWaiting();
        if (PollClick(held, x, y)) return true;
        if (key) return false;
        PlatformWait();
    }
}

// True, with it in menu.key, for a key of the menu's owner.
static bool OwnKey(Menu& menu, int key) {
    for (int own : menu.ownKeys) {
        if (own == 0) return false;
        if (own == key) {
            menu.key = key;
            return true;
        }
    }
    return false;
}

// Reads one key and moves the highlight; true when it chooses the highlighted item or is
// a key of the menu's owner.
static bool MenuKey(Menu& menu) {
    int c = ReadKeyCode();
    if (c == 0) {
        const int scan = ReadKeyCode();
        if (OwnKey(menu, MenuSpecialKey(scan))) return true;
        menu.current = menu.current + 1;
        if (scan == ScanLeft || scan == ScanUp) menu.current = menu.current - 2;
        if (scan == ScanF1) {
            ShowBanner();
            menu.current = menu.current - 1;
        }
        return false;
    }
    if (c == KeySpace) c = 0;
    if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
    if (c != 0 && OwnKey(menu, c)) return true;
    for (int i = 1; i <= ItemsShown(menu); ++i) {
        const std::string& label = menu.items[i];
        if (label.empty() || c != static_cast<unsigned char>(label[0])) continue;
        menu.current = static_cast<int16_t>(i);
        c = KeyEnter;
        DrawMenu(menu);
    }
    if (c < KeyEnter) menu.current = menu.current + 1;
    return c == KeyEnter;
}

// A click chooses the button it lies strictly inside, if any.
static bool MenuClick(Menu& menu, int x, int y) {
    if (y >= Tavolin.CellHeight / 2 + 12) return false;
    const int half = 5 * Tavolin.CellWidth;
    bool chosen = false;
    for (int i = 1; i <= ItemsShown(menu); ++i) {
        if (x <= ButtonX(i) - half || x >= ButtonX(i) + half) continue;
        menu.current = static_cast<int16_t>(i);
        DrawMenu(menu);
        chosen = true;
    }
    return chosen;
}

// Erases the top strip, buttons and date box included.
static void EraseTopStrip() {
    SetFill(1, Tavolin.BarEraseColour);
    SetDrawColour(Tavolin.BarEraseColour);
    FillBoxWithDepth(0, 0, MaxPixelX(), TopStripBottom(), 3, true);
    SetDrawColour(Tavolin.BarTextColour);
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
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

// Today as month/day/yy without leading zeros on month and day.
std::string DateText() {
    const CalendarDate today = Today();
    const int yy = ((today.year % 100) + 100) % 100;  // third and fourth digits of the year
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d/%02d", today.month, today.day, yy);
    return std::string(text).substr(0, DateTextLength);
}

// The date in a button at the right end of the top strip.
void ShowDate() {
    DrawMenuButton(MaxPixelX() - DateBoxInset, Tavolin.CellHeight / 2 + 2, 0, DateText());
}

// Draws the date box and the buttons, the current one highlighted.
void DrawMenu(const Menu& menu) {
    WholeScreen();
    HideMouse();
    ShowDate();
    for (int i = 1; i <= ItemsShown(menu); ++i)
        DrawMenuButton(ButtonX(i), ButtonY(), i == menu.current ? 1 : 0,
                       menu.items[i].substr(0, MaxMenuText));
    ShowMouse();
}

// Runs the bar until an item is chosen, the choice left in current, or a key of the owner's
// is typed, left in key.
void RunMenu(Menu& menu) {
    const int count = ItemsShown(menu);
    bool held = false;
    menu.key = 0;
    ShowMouse();
    SetTextFont(Tavolin.MenuFont, TextHorizontal, Tavolin.MenuTextSize);
    bool chosen = false;
    while (!chosen) {
        if (menu.current > count) menu.current = 1;
        if (menu.current < 1) menu.current = static_cast<int16_t>(count);
        DrawMenu(menu);
        int x = 0;
        int y = 0;
        chosen = WaitMenuEvent(held, x, y) ? MenuClick(menu, x, y) : MenuKey(menu);
    }
    HideMouse();
    EraseTopStrip();
}
