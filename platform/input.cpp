// input.cpp - what the program reads of the keyboard and the mouse: the key buffer that the
// backends and the script fill, the pointer and its buttons, and the mouse driver.
#include "input.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "backends/backend.h"
#include "platform.h"
#include "platform_internal.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

constexpr int KeyBufferSize = 64;      // codes; a full buffer drops new keys
constexpr int MouseButtonCount = 2;    // what the driver reset reports in bx
constexpr int ShowCountLimit = 32767;  // the show/hide count stays a 16-bit number

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
struct InputState {
    uint8_t keys[KeyBufferSize] = {};
    int keyStart = 0;  // index of the oldest code
    int keyCount = 0;
    int pointerX = 0;  // framebuffer pixels
    int pointerY = 0;
    int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
    int showCount = 0;
    bool pointerShown = false;  // what the backend was last told
};

InputState input;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Takes the oldest code; the caller has checked that one is there.
int TakeKeyCode() {
    int code = input.keys[input.keyStart];
    input.keyStart = (input.keyStart + 1) % KeyBufferSize;
    --input.keyCount;
    return code;
}

// Tells the backend when the pointer's visibility changes: visible exactly while count > 0.
void UpdatePointer() {
    bool visible = input.showCount > 0;
    if (visible == input.pointerShown) return;
    input.pointerShown = visible;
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

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Text mode without a script answers from standard input; otherwise one wait per pass.
int ReadKeyCode() {
    if (input.keyCount == 0 && !GraphicsOpen() && !ScriptActive()) return ReadTextModeKey();
    while (input.keyCount == 0) PlatformWait();
    return TakeKeyCode();
}

// Lets the window answer (throttled) but takes no script line.
bool KeyWaiting() {
    CheckQuit();
    ActiveBackend().poll();
    CheckQuit();
    return input.keyCount > 0;
}

// The oldest code, left in the buffer.
int PeekKeyCode() { return KeyWaiting() ? input.keys[input.keyStart] : -1; }

// Where the first buffered key with this one-code value stands, counted from the oldest, or
// -1. A 0 and the scan code after it are one key: a scan code is never taken for a plain key.
static int BufferedKeyIndex(int code) {
    KeyWaiting();
    for (int i = 0; i < input.keyCount; ++i) {
        const int at = (input.keyStart + i) % KeyBufferSize;
        if (input.keys[at] == 0) {
            ++i;
            continue;
        }
        if (input.keys[at] == code) return i;
    }
    return -1;
}

bool KeyBuffered(int code) { return BufferedKeyIndex(code) >= 0; }

bool TakeBufferedKey(int code) {
    const int i = BufferedKeyIndex(code);
    if (i < 0) return false;
    for (int j = i + 1; j < input.keyCount; ++j)
        input.keys[(input.keyStart + j - 1) % KeyBufferSize] =
            input.keys[(input.keyStart + j) % KeyBufferSize];
    --input.keyCount;
    return true;
}

// A two-code key goes in whole or not at all, so a lone 0 is never left.
void PushKeyCodes(const uint8_t* codes, int count) {
    if (count <= 0 || input.keyCount + count > KeyBufferSize) return;
    for (int i = 0; i < count; ++i)
        input.keys[(input.keyStart + input.keyCount++) % KeyBufferSize] = codes[i];
}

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
            input.showCount = 0;
            break;
        case 1:
            if (input.showCount < ShowCountLimit) ++input.showCount;
            break;
        case 2:
            if (input.showCount > -ShowCountLimit) --input.showCount;
            break;
        case 3:
            ActiveBackend().poll();
            regs.bx = input.buttons;
            regs.cx = input.pointerX;
            regs.dx = input.pointerY;
            return;
        default:
            return;
    }
    UpdatePointer();
}

// Reset makes it 0, show adds 1 and hide takes 1: visible while above 0.
int MouseShowCount() { return input.showCount; }

// Clamped so a reading never lies outside the framebuffer.
void SetPointer(int x, int y) {
    int width = 0, height = 0;
    FrameSize(width, height);
    input.pointerX = std::clamp(x, 0, width - 1);
    input.pointerY = std::clamp(y, 0, height - 1);
}

// Left, right and middle only.
void SetButtons(int bits) { input.buttons = bits & 7; }

// The bits as they are now, for backends that change one button.
int PointerButtons() { return input.buttons; }

// No keys, pointer at (0, 0), no buttons, count 0.
void ResetInput() { input = InputState{}; }
