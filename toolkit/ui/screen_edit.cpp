// screen_edit.cpp - the input-screen editor: draws a screen in the input port, moves a
// blinking cursor over its fields, edits them in place by keyboard and mouse until an
// ending key, and reads a field back as a number.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "decimal_scan.h"
#include "platform.h"
#include "tavolin_ui.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
// What one stretch of editing in a field asks the screen to do next; from ActionReturn
// on, each action ends the editing and names its key.
enum EditAction : int {
    ActionContinue,
    ActionBack,
    ActionUp,
    ActionDown,
    ActionStay,
    ActionReturn,
    ActionEscape,
    ActionF1,
    ActionF10 = ActionF1 + 9,
    ActionPgUp,
    ActionPgDn,
    ActionHome,
    ActionEnd,
};

constexpr const char* EndKeyNames[] = {
    "return", "escape", "F1", "F2",  "F3",   "F4",   "F5",   "F6",
    "F7",     "F8",     "F9", "F10", "PgUp", "PgDn", "Home", "End",
};

enum InputEvent : int { EventNone, EventKey, EventClick };

//------------------------------------------------------------------------------------
// Internal functions: items and field moves
//------------------------------------------------------------------------------------
// The number of items that may be read, whatever the header says.
static int ItemTotal(const InputScreen& screen) {
    return std::clamp<int>(screen.itemCount, 0, MaxScreenItems);
}

// True when f names an item of the screen that is not a label.
static bool IsField(const InputScreen& screen, int f) {
    return f >= 1 && f <= ItemTotal(screen) && screen.items[f].kind != Label;
}

// True when some field has a character the cursor can stand on.
static bool HasEditableField(const InputScreen& screen) {
    for (int f = 1; f <= ItemTotal(screen); ++f)
        if (IsField(screen, f) && !screen.items[f].text.empty()) return true;
    return false;
}

// The field moves need one field at least to stop on.
static bool HasField(const InputScreen& screen) {
    for (int f = 1; f <= ItemTotal(screen); ++f)
        if (IsField(screen, f)) return true;
    return false;
}

// The next field, wrapping from the last item to the first; labels are skipped.
static void NextField(const InputScreen& screen, int& f) {
    const int n = ItemTotal(screen);
    if (!HasField(screen)) return;
    do {
        f = f >= n ? 1 : f + 1;
    } while (screen.items[f].kind == Label);
}

// The previous field, wrapping from the first item to the last; labels are skipped.
static void PreviousField(const InputScreen& screen, int& f) {
    const int n = ItemTotal(screen);
    if (!HasField(screen)) return;
    do {
        f = f <= 1 ? n : f - 1;
    } while (screen.items[f].kind == Label);
}

// The first field after f (wrapping) on another row; the next field when all share one row.
static void NextRowField(const InputScreen& screen, int& f) {
    const int start = f;
    const int row = screen.items[f].row;
    do {
        NextField(screen, f);
    } while (f != start && screen.items[f].row == row);
    if (f == start) NextField(screen, f);
}

// The nearest field before f (wrapping) on another row, which is the last of its row;
// the previous field when all share one row.
static void PreviousRowField(const InputScreen& screen, int& f) {
    const int start = f;
    const int row = screen.items[f].row;
    do {
        PreviousField(screen, f);
    } while (f != start && screen.items[f].row == row);
    if (f == start) PreviousField(screen, f);
}

// The ending action of a special key's scan code, or -1 when the scan code ends nothing.
static int EndingScanAction(int scan) {
    if (scan >= ScanF1 && scan <= ScanF10) return ActionF1 + (scan - ScanF1);
    if (scan == ScanPgUp) return ActionPgUp;
    if (scan == ScanPgDn) return ActionPgDn;
    if (scan == ScanHome) return ActionHome;
    if (scan == ScanEnd) return ActionEnd;
    return -1;
}

//------------------------------------------------------------------------------------
// Internal functions: drawing
//------------------------------------------------------------------------------------
// A solid box n cells wide behind the text of cell (column, row), outline and fill in colour.
static void DrawFieldBox(int column, int row, int n, int colour) {
    const CellPixel cell = CellToPixel(column, row);
    const int width = Tavolin.CellWidth;
    const int height = Tavolin.CellHeight;
    const int x = cell.x - static_cast<int>(std::nearbyint(0.1 * width));
    const int y = cell.y - static_cast<int>(std::nearbyint(0.5 * height)) + 2;
    const PixelPoint box[5] = {
        {x, y + 1}, {x, y + height}, {x + n * width, y + height}, {x + n * width, y + 1},
        {x, y + 1},
    };
    SetFill(1, colour);
    SetDrawColour(colour);
    FillPolygon(5, box);
}

// One filled ellipse of y radius ry round the button's centre, pointer hidden meanwhile.
static void DrawButtonDisc(int column, int row, int ry, int fill) {
    int xAspect = 1;
    int yAspect = 1;
    PixelAspect(xAspect, yAspect);
    const double stretch =
        xAspect > 0 ? std::nearbyint(static_cast<double>(yAspect) / xAspect) : 1.0;
    const int cx = static_cast<int>(std::nearbyint((column - 0.5) * Tavolin.CellWidth));
    const int cy = static_cast<int>(std::nearbyint((row - 0.3) * Tavolin.CellHeight));
    SetFill(1, fill);
    HideMouse();
    DrawFilledEllipse(cx, cy, static_cast<int>(ry * stretch), ry);
    ShowMouse();
}

// An option button: a ring filled in fill, with a centre dot when selected.
static void DrawOptionButton(int column, int row, bool selected, int fill) {
    SetDrawColour(Tavolin.TextColour);
    DrawButtonDisc(column, row, static_cast<int>(Tavolin.CellHeight * 0.8 / 2), fill);
    if (selected)
        DrawButtonDisc(column, row, static_cast<int>(Tavolin.CellHeight * 0.4 / 2),
                       Tavolin.TextColour);
}

// The cell text over a box in the given colours.
static void DrawBoxedText(int column, int row, const std::string& text, int box, int colour) {
    DrawFieldBox(column, row, static_cast<int>(text.size()), box);
    SetDrawColour(colour);
    DrawCellText(column, row, text);
}

//------------------------------------------------------------------------------------
// Internal functions: waiting and editing
//------------------------------------------------------------------------------------
// Milliseconds between two changes of the cursor cell's look.
static uint64_t BlinkStepMs() {
    return static_cast<uint64_t>(std::max(1, Tavolin.BlinkPeriod * 3 / 10));
}

// The pixels of the area's rows, -1 outside the framebuffer.
static std::vector<int> AreaPixels(int x, int y, int width, int height) {
    std::vector<int> pixels;
    pixels.reserve(static_cast<size_t>(width) * height);
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            pixels.push_back(SurfacePixel(column, row));
    return pixels;
}

// The box round the pixels in which two areas of width x height differ; width 0 for none.
static ScreenBlink DifferingBox(const std::vector<int>& a, const std::vector<int>& b, int width,
                                int height) {
    int left = width, top = height, right = -1, bottom = -1;
    for (int i = 0; i < width * height; ++i) {
        if (a[i] == b[i]) continue;
        left = std::min(left, i % width);
        right = std::max(right, i % width);
        top = std::min(top, i / width);
        bottom = std::max(bottom, i / width);
    }
    ScreenBlink box;
    if (right < 0) return box;
    box.x = left;
    box.y = top;
    box.width = right - left + 1;
    box.height = bottom - top + 1;
    return box;
}

// The cursor cell's blink from now on: the box round the pixels that the cursor look
// changes, in the kind's look and in the cursor's. The cell is drawn in the cursor's look and
// then in its kind's on the way, which leaves it as it was.
static ScreenBlink CursorBlink(int column, int row, int kind, const std::string& cell) {
    const CellPixel p = CellToPixel(column, row);
    const int x = p.x - Tavolin.CellWidth, y = p.y - Tavolin.CellHeight;
    const int width = 3 * Tavolin.CellWidth, height = 3 * Tavolin.CellHeight;
    HideMouse();
    DrawItem(column, row, CursorLook(kind), cell);
    const std::vector<int> cursor = AreaPixels(x, y, width, height);
    DrawItem(column, row, KindLook(kind), cell);
    const std::vector<int> plain = AreaPixels(x, y, width, height);
    ShowMouse();
    ScreenBlink blink = DifferingBox(plain, cursor, width, height);
    for (int r = blink.y; r < blink.y + blink.height; ++r)
        for (int c = blink.x; c < blink.x + blink.width; ++c) {
            blink.looks[0].push_back(static_cast<uint8_t>(plain[r * width + c]));
            blink.looks[1].push_back(static_cast<uint8_t>(cursor[r * width + c]));
        }
    blink.x += x;
    blink.y += y;
    blink.startMs = PlatformClockMs();
    blink.stepMs = BlinkStepMs();
    return blink;
}

// Blinks the cursor cell of a field of the kind until a key is waiting (left unread) or a
// click is complete, then leaves the cell in its kind's look. The look of each moment
// follows from the time since the start, so that a wake-up between the steps (the pointer
// moved) changes nothing, and a display that shows the steps by itself keeps in step.
static int BlinkUntilInput(int column, int row, int kind, const std::string& cell) {
    int event = EventNone;
    bool shown = false;
    bool held = false;
    int x = 0;
    int y = 0;
    ShowMouse();
    const ScreenBlink blink = CursorBlink(column, row, kind, cell);
    for (;;) {
        if (KeyWaiting()) event = EventKey;
        if (PollClick(held, x, y)) event = EventClick;
        if (event != EventNone) break;
        const uint64_t steps = (PlatformClockMs() - blink.startMs) / blink.stepMs;
        if ((steps % 2 == 1) != shown) {
            shown = !shown;
            HideMouse();
            DrawItem(column, row, shown ? CursorLook(kind) : KindLook(kind), cell);
            ShowMouse();
        }
        PlatformWaitBlinking(blink, blink.startMs + (steps + 1) * blink.stepMs);
    }
    HideMouse();
    DrawItem(column, row, KindLook(kind), cell);
    return event;
}

// The field and character under the pointer: the last item in order that is no label and
// covers the cell. f and p are changed only on a hit.
static bool FieldAtMouse(const InputScreen& screen, int& f, int& p) {
    int x = 0;
    int y = 0;
    int buttons = 0;
    ReadMouse(x, y, buttons);
    const InputPortRect port = InputPortRectangle();
    const int column = (x - port.x1) / Tavolin.CellWidth + 1;
    const int row = (y - port.y1 - 2) / Tavolin.CellHeight + 1;
    bool hit = false;
    for (int i = 1; i <= ItemTotal(screen); ++i) {
        const ScreenItem& item = screen.items[i];
        const int width = static_cast<int>(item.text.size());
        if (item.kind == Label || item.row != row) continue;
        if (column < item.column || column >= item.column + width) continue;
        hit = true;
        f = i;
        p = column - item.column + 1;
    }
    return hit;
}

// A click: moves the cursor to the character clicked; a clicked option button toggles.
static void ClickField(InputScreen& screen, int& f, int& p, int& action) {
    const bool hit = FieldAtMouse(screen, f, p);
    ScreenItem& item = screen.items[f];
    if (item.kind != OptionButton || !hit) return;
    p = p + 1;
    action = ActionStay;
    item.text.assign(1, item.text == "T" ? 'F' : 'T');
    DrawItem(item.column, item.row, OptionButtonLook, item.text);
}

// A special key's scan code at position p; false when it leaves the field.
static bool EditSpecialKey(ScreenItem& item, int& p, int& action) {
    const int scan = ReadKeyCode();
    const int ending = EndingScanAction(scan);
    if (ending >= 0) {
        action = ending;
        return false;
    }
    switch (scan) {
        case ScanUp:
            action = ActionUp;
            return false;
        case ScanDown:
            action = ActionDown;
            return false;
        case ScanRight:
            p = p + 1;
            return true;
        case ScanLeft:
            p = p - 1;
            if (p >= 1) return true;
            action = ActionBack;
            return false;
        case ScanIns:
            item.text.pop_back();
            item.text.insert(item.text.begin() + (p - 1), ' ');
            DrawItem(item.column, item.row, TextFieldLook, item.text);
            action = ActionContinue;
            return true;
        case ScanDel:
            item.text.erase(p - 1, 1);
            item.text.push_back(' ');
            DrawItem(item.column, item.row, TextFieldLook, item.text);
            action = ActionContinue;
            return true;
        default:
            action = ActionBack;
            return false;
    }
}

// One key at position p of the field; false when it leaves the field.
static bool EditKey(ScreenItem& item, int& p, int& action) {
    int c = ReadKeyCode();
    if (c >= 32 && c <= 125) {
        if (item.kind == OptionButton) c = item.text == "T" ? 'F' : 'T';
        DrawItem(item.column + p - 1, item.row, KindLook(item.kind),
                 std::string(1, static_cast<char>(c)));
        item.text[p - 1] = static_cast<char>(c);
        p = p + 1;
        return true;
    }
    switch (c) {
        case KeyTab:
            return false;
        case KeyEnter:
            action = ActionReturn;
            return false;
        case KeyEscape:
            action = ActionEscape;
            return false;
        case KeyBackspace:
            p = p - 1;
            if (p < 1) {
                action = ActionBack;
                return false;
            }
            item.text.erase(p - 1, 1);
            item.text.push_back(' ');
            DrawItem(item.column, item.row, TextFieldLook, item.text);
            action = ActionContinue;
            return true;
        case 0:
            return EditSpecialKey(item, p, action);
        default:
            return true;  // other control codes and 126 to 255 are ignored
    }
}

// Edits field f from its first character until the cursor leaves it or editing ends.
static void EditField(InputScreen& screen, int& f, int& action) {
    int p = 1;
    for (;;) {
        ScreenItem& item = screen.items[f];
        if (p > static_cast<int>(item.text.size())) return;
        const std::string cell = item.text.substr(p - 1, 1);
        if (BlinkUntilInput(item.column + p - 1, item.row, item.kind, cell) == EventClick) {
            ClickField(screen, f, p, action);
            continue;
        }
        if (!EditKey(screen.items[f], p, action)) return;
    }
}

// Where the cursor goes after a stretch of editing that did not end it.
static void MoveAfter(const InputScreen& screen, int& f, int action) {
    switch (action) {
        case ActionBack:
            PreviousField(screen, f);
            break;
        case ActionUp:
            PreviousRowField(screen, f);
            break;
        case ActionDown:
            NextRowField(screen, f);
            break;
        case ActionStay:
            break;
        default:
            NextField(screen, f);
            break;
    }
}

// A screen with nothing to edit waits for one of the ending keys alone.
static int WaitEndingKey() {
    for (;;) {
        const int c = ReadKeyCode();
        if (c == KeyEnter) return ActionReturn;
        if (c == KeyEscape) return ActionEscape;
        if (c != 0) continue;
        const int ending = EndingScanAction(ReadKeyCode());
        if (ending >= 0) return ending;
    }
}

// Checks a text without spaces as a decimal number: optional sign, digits with an optional
// point and fraction (one digit at least), optional exponent (E or e, optional sign, digits).
static bool IsDecimalNumber(const std::string& text) {
    size_t i = 0;
    const size_t n = text.size();
    auto digits = [&]() {
        const size_t from = i;
        while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
        return i - from;
    };
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t mantissa = digits();
    if (i < n && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == n;
}

enum FieldReading { FieldIsNumber, FieldHasLetters, FieldOutOfRange };

// What the text of item k is: a number (with its value), no number, or a number too large
// for a real. Items other than number fields hold no number.
static FieldReading ReadField(const InputScreen& screen, int k, double& value) {
    if (k < 1 || k > ItemTotal(screen) || screen.items[k].kind != NumberField)
        return FieldHasLetters;
    std::string text = screen.items[k].text;
    std::erase(text, ' ');
    if (!IsDecimalNumber(text)) return FieldHasLetters;
    return DecimalValue(text, value) ? FieldIsNumber : FieldOutOfRange;
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Clears the input port and draws every item in the screen colours.
void DrawScreen(const InputScreen& screen) {
    DrawInputPortFrame();
    Tavolin.TextColour = Tavolin.ScreenTextColour;
    Tavolin.TextBackColour = Tavolin.ScreenBackColour;
    Tavolin.FieldTextColour = Tavolin.ScreenFieldTextColour;
    Tavolin.FieldBackColour = Tavolin.ScreenFieldBackColour;
    for (int i = 1; i <= ItemTotal(screen); ++i) {
        const ScreenItem& item = screen.items[i];
        DrawItem(item.column, item.row, KindLook(item.kind), item.text);
    }
}

// Draws the screen and edits it until an ending key, which it names in endKey; lastField
// is the field the cursor was on.
void EditScreen(InputScreen& screen, int startField) {
    int f = 0;
    DrawScreen(screen);
    NextField(screen, f);
    if (IsField(screen, startField)) f = startField;
    int action = ActionContinue;
    if (HasEditableField(screen)) {
        do {
            action = ActionContinue;
            EditField(screen, f, action);
            if (action < ActionReturn) MoveAfter(screen, f, action);
        } while (action < ActionReturn);
    } else {
        action = WaitEndingKey();
        f = 0;
    }
    screen.endKey = EndKeyNames[action - ActionReturn];
    screen.lastField = static_cast<int16_t>(f);
}

// Only Esc leaves a screen escaped.
bool ScreenEscaped(const InputScreen& screen) { return screen.endKey == "escape"; }

// The number in field k; anything else is reported on the message line with a beep and is 0:
// letters, or a number too large for a real, each with its own message.
double ReadScreenValues(const InputScreen& screen, int k) {
    double value = 0.0;
    const FieldReading reading = ReadField(screen, k, value);
    if (reading == FieldIsNumber) return value;
    const std::string fault =
        reading == FieldOutOfRange ? "Number out of range in field " : "Letters in Numeric field ";
    ShowMessage(" INPUT SCREEN ERROR: " + fault + NumStr(k, 2, 0) + " ");
    Beep();
    return 0.0;
}

// True, with its value, when item k is a number field whose text without spaces is a number
// within the range of a real.
bool ScreenFieldNumber(const InputScreen& screen, int k, double& value) {
    return ReadField(screen, k, value) == FieldIsNumber;
}

// Afterwards the drawing colour is TextColour. A button's text other than "T" or "F" gets an
// "X" in its kind's look.
void DrawItem(int column, int row, ItemLook look, const std::string& whole) {
    const std::string text = whole.substr(0, MaxTextLength);
    const bool mark = text != "T" && text != "F";
    switch (look) {
        case LabelLook:
            DrawBoxedText(column, row, text, Tavolin.TextBackColour, Tavolin.TextColour);
            break;
        case TextFieldLook:
        case NumberFieldLook:
            DrawBoxedText(column, row, text, Tavolin.FieldBackColour, Tavolin.FieldTextColour);
            break;
        case OptionButtonLook:
            DrawOptionButton(column, row, text == "T", Tavolin.FieldBackColour);
            if (mark) {
                SetDrawColour(Tavolin.TextColour);
                DrawCellText(column, row, "X");
            }
            break;
        case TextFieldCursorLook:
        case NumberFieldCursorLook:
            DrawBoxedText(column, row, text, Tavolin.FieldTextColour, Tavolin.FieldBackColour);
            break;
        case OptionButtonCursorLook:
            DrawOptionButton(column, row, text == "T", Tavolin.ButtonHighlightColour);
            break;
        case PlainTextLook:
            SetDrawColour(Tavolin.TextColour);
            DrawCellText(column, row, text);
            break;
        default:
            return;
    }
    SetDrawColour(Tavolin.TextColour);
}

// Selects the input port with clipping, fills it in the screen colour and frames it.
void DrawInputPortFrame() {
    const InputPortRect port = InputPortRectangle();
    const int w = port.x2 - port.x1;
    const int h = port.y2 - port.y1;
    SetDrawingArea(port.x1, port.y1, port.x2, port.y2, true);
    SetFill(1, Tavolin.ScreenBackColour);
    FillBox(0, 0, w, h);
    DrawRectangle(0, 0, w, h);
}
