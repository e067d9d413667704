// tavolin_ui.h - the interaction half of the Tavolin toolkit: the text-cell grid, the
// message line, errors and text utilities, the menu bar, the input-screen description
// language and its editor, and the mouse.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "../tavolin_state.h"

//------------------------------------------------------------------------------------
// Cells, keys, messages (message.cpp)
//------------------------------------------------------------------------------------
struct CellPixel {
    int16_t x;  // pixels
    int16_t y;  // pixels
};
CellPixel CellToPixel(int column, int row);
void DrawCellText(int column, int row, const std::string& text);
void WaitKey();  // reads one key code and discards it
void Beep();     // 220 Hz for 200 ms
void DrawBox(int x1, int y1, int x2, int y2, int outline, int fill);
void DrawMenuButton(int x, int y, int highlighted, const std::string& text);
void ShowMessage(const std::string& text);
void ShowBanner();
std::string DateText();  // month/day/yy
void ShowDate();

//------------------------------------------------------------------------------------
// Errors and text utilities (text.cpp)
//------------------------------------------------------------------------------------
// Shows the message, waits for a key, shuts graphics down and ends with exit status 1.
[[noreturn]] void FatalError(const std::string& message);
std::string NumStr(double x, int width, int decimals);
void UpperCaseText(std::string& text);
char FirstChar(const std::string& text);

//------------------------------------------------------------------------------------
// Mouse (mouse.cpp)
//------------------------------------------------------------------------------------
bool InitMouse();
void ShowMouse();
void HideMouse();
// Without a mouse x, y and buttons are left unchanged.
void ReadMouse(int& x, int& y, int& buttons);
// One mouse reading of a waiting loop: a button down marks it held, and the first reading
// after that with no button down is a click at (x, y). False without a mouse.
bool PollClick(bool& held, int& x, int& y);

//------------------------------------------------------------------------------------
// Menu bar (menu.cpp)
//------------------------------------------------------------------------------------
constexpr int MaxMenuItems = 10;
constexpr int MaxMenuText = 10;

struct Menu {
    int16_t current = 1;                              // highlighted item, from 1; the choice after RunMenu
    int16_t count = 0;                                // 1 to 10
    std::array<std::string, MaxMenuItems + 1> items;  // items[1] .. items[count]
};
void DrawMenu(const Menu& menu);
void RunMenu(Menu& menu);

//------------------------------------------------------------------------------------
// Input screens: the description language (screen_parse.cpp) and the editor (screen_edit.cpp)
//------------------------------------------------------------------------------------
constexpr int MaxScreenItems = 50;

enum ItemKind : int16_t { Label = 0, TextField = 1, NumberField = 2, OptionButton = 3 };

struct ScreenItem {
    int16_t row = 0;     // description line, from 1
    int16_t column = 0;  // character position of the first stored character, from 1
    int16_t kind = 0;    // ItemKind
    std::string text;    // for a field, the current value; its length is the width
};

struct InputScreen {
    int16_t itemCount = 0;
    int16_t reserved = 0;
    int16_t lastField = 0;  // field current when editing ended
    std::string endKey = " ";
    std::array<ScreenItem, MaxScreenItems + 1> items;  // items[1] .. items[itemCount]
};

// Parses lines 1 to n of Tavolin.ScreenLines into the screen: fields first, then labels.
void AddScreenLine(InputScreen& screen, int n);
void DrawScreen(const InputScreen& screen);
// Edits until an ending key; startField (1 to the field count) puts the cursor there first.
void EditScreen(InputScreen& screen, int startField = 0);
bool ScreenEscaped(const InputScreen& screen);
// The number in field k; reports letters on the message line with a beep and returns 0.
double ReadScreenValues(const InputScreen& screen, int k);
// The same check without a message or beep: true and the value when field k holds a number.
bool ScreenFieldNumber(const InputScreen& screen, int k, double& value);
// Draws one item in look 0-7 (0-3 the kinds, 4-6 with the cursor on, 7 plain text).
void DrawItem(int column, int row, int look, const std::string& text);
