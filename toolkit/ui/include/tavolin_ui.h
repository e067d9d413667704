// tavolin_ui.h - the interaction half of the Tavolin toolkit: its state record (its settings
// and colours, the mouse flag and the screen-line buffer), the text-cell grid, the message
// line, errors and text utilities, the menu bar, the input-screen description language and
// its editor, and the mouse.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform.h"

//------------------------------------------------------------------------------------
// The toolkit's state (tavolin_state.cpp)
//------------------------------------------------------------------------------------
constexpr int TableSize = 20;        // viewports and scales are numbered 0 to 19
constexpr int ScreenLineCount = 25;  // lines of ScreenLines, numbered from 1
constexpr int MaxTextLength = 80;    // longer texts are cut

// The input port's pixel rectangle, stored in the order y2, x1, y1, x2.
struct InputPortRect {
    int16_t y2;  // bottom row
    int16_t x1;  // left column
    int16_t y1;  // top row
    int16_t x2;  // right column
};

struct ToolkitState {
    // text cells, blinking, fonts
    int16_t CellWidth = 8;       // pixels
    int16_t CellHeight = 20;     // pixels (the line pitch)
    int16_t BlinkPeriod = 1000;  // blink step = BlinkPeriod x 0.3 ms
    int16_t TextFont = 0;
    int16_t TextCharSize = 1;
    int16_t MenuFont = 0;
    int16_t MenuTextSize = 1;

    // colours
    int16_t TextColour = 15;
    int16_t TextBackColour = 0;
    int16_t FieldTextColour = 15;
    int16_t FieldBackColour = 15;
    int16_t ButtonHighlightColour = 7;
    int16_t ScreenBackColour = 1;
    int16_t ScreenTextColour = 15;
    int16_t ScreenFieldBackColour = 0;
    int16_t ScreenFieldTextColour = 15;
    int16_t BarColour = 1;
    int16_t BarTextColour = 15;
    int16_t BarEraseColour = 0;
    int16_t BackgroundColour = 8;

    // mouse
    bool MousePresent = false;

    // the function that reads the input port, which the plot half keeps
    InputPortRect (*InputPortReader)() = nullptr;

    // the description lines that AddScreenLine parses, numbered 1 to 25 (index 0 unused)
    std::array<std::string, ScreenLineCount + 1> ScreenLines{};
};

extern ToolkitState Tavolin;

// Back to the initial values, for tests.
void ResetToolkit();

// The colour behind graphs and labels.
void SetBackgroundColour(int colour);
// Shorter text lines and a faster blink on the small screens of the adapter class; a black
// ground on two-colour ones.
void AdaptToAdapter(int adapter);
// The input port, where input screens are drawn and clicked: the plot half defines it
// (MakeInputPort) and tells the ui half how to read it. All zeros until it does.
void SetInputPortReader(InputPortRect (*reader)());
InputPortRect InputPortRectangle();

// A real as a 16-bit integer: nearest, halves to even; clamped to -32768..32767 first, NaN gives 0.
int16_t RoundToInt16(double value);

//------------------------------------------------------------------------------------
// Cells, keys, boxes, messages (message.cpp)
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
void WholeScreen();  // the whole screen as drawing area, no clipping
// The bottom pixel row of the top strip, where the message line and the menu bar go.
int TopStripBottom();
void ShowMessage(const std::string& text);
// The characters of a message the message line shows whole, at most 80.
int MessageColumns();
void ShowBanner();

//------------------------------------------------------------------------------------
// Errors (errors.cpp)
//------------------------------------------------------------------------------------
// Shows the message, waits for a key and ends with exit status 1; the platform's end
// closes the screen.
[[noreturn]] void FatalError(const std::string& message);
// True for the numbers of the viewport and scale tables, 0 to 19.
bool ValidTableNumber(int number);
// Unless the number is valid, ends the program with "Error in <table> number <number>.
// <name> must be less than 20." ("from 0 to 19." for a negative one).
void CheckTableNumber(int number, const char* table, const char* name);

//------------------------------------------------------------------------------------
// Text utilities (text.cpp)
//------------------------------------------------------------------------------------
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

// A key that a menu's owner answers itself, beside the items: a capital letter as itself, a
// special key by its scan code here.
constexpr int MenuSpecialKey(int scan) { return 0x100 + scan; }
constexpr int MaxMenuKeys = 10;

struct Menu {
    int16_t current = 1;  // highlighted item, from 1; the choice after RunMenu
    int16_t count = 0;    // 1 to 10
    std::array<std::string, MaxMenuItems + 1> items;  // items[1] .. items[count]
    std::array<int, MaxMenuKeys> ownKeys{};           // the owner's keys, the first 0 ends the list
    int key = 0;  // the owner's key that ended RunMenu, current unchanged; 0 after a choice
};
void DrawMenuButton(int x, int y, int highlighted, const std::string& text);
std::string DateText();  // month/day/yy
void ShowDate();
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
// Selects the input port with clipping, fills it in the screen colour and frames it.
void DrawInputPortFrame();
// The looks of an item: its kind's, a field's or button's with the cursor on (the blink's
// other look), or plain text.
enum ItemLook : int16_t {
    LabelLook = Label,
    TextFieldLook = TextField,
    NumberFieldLook = NumberField,
    OptionButtonLook = OptionButton,
    TextFieldCursorLook,
    NumberFieldCursorLook,
    OptionButtonCursorLook,
    PlainTextLook,
};
// The look of an item of the kind without the cursor, and with it.
constexpr ItemLook KindLook(int kind) { return static_cast<ItemLook>(kind); }
constexpr ItemLook CursorLook(int kind) {
    return static_cast<ItemLook>(kind + TextFieldCursorLook - TextField);
}
// Draws one item in a look; a look outside the list draws nothing.
void DrawItem(int column, int row, ItemLook look, const std::string& text);
