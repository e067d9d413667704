// console.cpp - the console services: the key buffer, tone, date, environment, text
// output, the mouse driver, tracing and the end of the program.
#include "platform/console.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "platform/surface.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

constexpr int KeyBufferSize = 64;       // codes; a full buffer drops new keys
constexpr int MouseButtonCount = 2;     // what the driver reset reports in bx
constexpr int ShowCountLimit = 32767;   // the show/hide count stays a 16-bit number

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
struct ConsoleState {
    uint8_t keys[KeyBufferSize] = {};
    int keyStart = 0;  // index of the oldest code
    int keyCount = 0;
    int pointerX = 0;  // framebuffer pixels
    int pointerY = 0;
    int buttons = 0;   // bit 0 left, bit 1 right, bit 2 middle
    int showCount = 0;
    bool pointerShown = false;  // what the backend was last told
};

ConsoleState console;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Takes the oldest code; the caller has checked that one is there.
int TakeKeyCode() {
    int code = console.keys[console.keyStart];
    console.keyStart = (console.keyStart + 1) % KeyBufferSize;
    --console.keyCount;
    return code;
}

// Tells the backend when the pointer's visibility changes: visible exactly while count > 0.
void UpdatePointer() {
    bool visible = console.showCount > 0;
    if (visible == console.pointerShown) return;
    console.pointerShown = visible;
    ActiveBackend().showPointer(visible);
}

// The terminal on standard input without line editing or echo while it lives, so that any
// key answers a read at once; the keys left over (the rest of an escape sequence) are dropped
// and the settings restored, also when a signal ends the program during the read.
struct RawTerminal {
    termios saved{};
    bool active = false;
    RawTerminal() {
        if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
        termios raw = saved;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        active = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
    }
    ~RawTerminal() {
        if (!active) return;
        tcflush(STDIN_FILENO, TCIFLUSH);
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    }
};

// In text mode without a script: waits for any key on a terminal and returns its code
// (Enter at the end of the input); without a terminal returns Enter at once.
int ReadTextModeKey() {
    if (!isatty(STDIN_FILENO)) return KeyEnter;
    RawTerminal terminal;
    for (;;) {
        unsigned char c = 0;
        ssize_t n = read(STDIN_FILENO, &c, 1);
        CheckQuit();
        if (n < 0 && errno == EINTR) continue;
        return n == 1 ? static_cast<int>(c) : static_cast<int>(KeyEnter);
    }
}

// Day of the week of a Gregorian date, 0 Sunday (Sakamoto's method).
int DayOfWeek(int year, int month, int day) {
    static const int offsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) year -= 1;
    return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Text mode without a script answers from standard input; otherwise one wait per pass.
int ReadKeyCode() {
    if (console.keyCount == 0 && !GraphicsOpen() && !ScriptActive())
        return ReadTextModeKey();
    while (console.keyCount == 0) PlatformWait();
    return TakeKeyCode();
}

// Lets the window answer (throttled) but takes no script line.
bool KeyWaiting() {
    CheckQuit();
    ActiveBackend().poll();
    CheckQuit();
    return console.keyCount > 0;
}

// The oldest code, left in the buffer.
int PeekKeyCode() { return KeyWaiting() ? console.keys[console.keyStart] : -1; }

// A two-code key goes in whole or not at all, so a lone 0 is never left.
void PushKeyCodes(const uint8_t* codes, int count) {
    if (count <= 0 || console.keyCount + count > KeyBufferSize) return;
    for (int i = 0; i < count; ++i)
        console.keys[(console.keyStart + console.keyCount++) % KeyBufferSize] = codes[i];
}

// Frequencies outside what a speaker can make are brought into range; 0 or less is silence.
void StartTone(int hz) { ActiveBackend().tone(hz <= 0 ? 0 : std::clamp(hz, 20, 20000)); }

// Silence; safe when no tone sounds.
void StopTone() { ActiveBackend().tone(0); }

// The date of the settings (checked by PlatformStart), else the local date.
CalendarDate Today() {
    CalendarDate date{};
    const std::string& given = CurrentSettings().date;
    if (!given.empty()) {
        date.year = std::atoi(given.substr(0, 4).c_str());
        date.month = std::atoi(given.substr(5, 2).c_str());
        date.day = std::atoi(given.substr(8, 2).c_str());
    } else {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        date.year = local.tm_year + 1900;
        date.month = local.tm_mon + 1;
        date.day = local.tm_mday;
    }
    date.dayOfWeek = DayOfWeek(date.year, date.month, date.day);
    return date;
}

// Empty for a variable that is not set.
std::string EnvironmentVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

// Flushed, so the line is there even if the program ends right after.
void ConsoleWriteLine(const std::string& text) { std::cout << text << std::endl; }

// Reset finds the mouse unless the settings say there is none; without one nothing answers.
// Reset sets the show count to 0 (pointer hidden); each show adds 1, each hide takes 1, and
// the pointer is visible exactly while the count is above 0, so one show after a reset shows it.
void MouseDriver(MouseRegisters& regs) {
    if (!CurrentSettings().mouse) {
        return;  // no driver: a reset leaves ax 0 and nothing else answers
    }
    switch (regs.ax) {
    case 0:
        regs.ax = -1;
        regs.bx = MouseButtonCount;
        console.showCount = 0;
        break;
    case 1:
        if (console.showCount < ShowCountLimit) ++console.showCount;
        break;
    case 2:
        if (console.showCount > -ShowCountLimit) --console.showCount;
        break;
    case 3:
        ActiveBackend().poll();
        regs.bx = console.buttons;
        regs.cx = console.pointerX;
        regs.dx = console.pointerY;
        return;
    default: return;
    }
    UpdatePointer();
}

// Reset makes it 0, show adds 1 and hide takes 1: visible while above 0.
int MouseShowCount() { return console.showCount; }

// Clamped so a reading never lies outside the framebuffer.
void SetPointer(int x, int y) {
    int width = 0, height = 0;
    FrameSize(width, height);
    console.pointerX = std::clamp(x, 0, width - 1);
    console.pointerY = std::clamp(y, 0, height - 1);
}

// Left, right and middle only.
void SetButtons(int bits) { console.buttons = bits & 7; }

// The bits as they are now, for backends that change one button.
int PointerButtons() { return console.buttons; }

// No keys, pointer at (0, 0), no buttons, count 0.
void ResetConsole() { console = ConsoleState{}; }

// A script drives the program once one was loaded.
bool ScriptActive() { return ScriptLoaded(); }

// Flushed, so whoever reads the trace sees each line as it comes.
void TraceLine(const std::string& line) {
    if (ScriptActive()) std::cout << line << std::endl;
}

// The entry point catches it and closes everything.
void EndProgram(int status) { throw ProgramEnd{status}; }
