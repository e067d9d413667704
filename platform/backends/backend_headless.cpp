// backend_headless.cpp - the headless backend: no window and no sound; the framebuffer is
// the surface's and time is a virtual clock that only pauses and script waits move on.
#include "backends/backend.h"

#include <algorithm>

#include "files/save.h"

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
namespace {

struct HeadlessState {
    uint64_t clock = 0;  // virtual milliseconds
};

HeadlessState headless;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// The virtual clock starts at 0.
bool HeadlessStart(const PlatformSettings&, std::string&) {
    headless = HeadlessState{};
    return true;
}

// Nothing was opened.
void HeadlessStop() {}

// The framebuffer needs no display.
bool HeadlessOpenDisplay(int, int, std::string&) { return true; }

// Nothing to close.
void HeadlessCloseDisplay() {}

// Nothing to handle: the script is played by the caller.
void HeadlessWait(uint64_t, const ScreenBlink*) {}

// No events come from anywhere but the script.
void HeadlessPoll() {}

// Time passes at once: nothing sleeps.
void HeadlessSleep(int ms) { headless.clock += static_cast<uint64_t>(ms); }

// The clock jumps to the deadline; one already passed leaves it.
void HeadlessPauseUntil(uint64_t deadlineMs, uint64_t) {
    headless.clock = std::max(headless.clock, deadlineMs);
}

// Nothing is shown but the framebuffer: only the clock moves on.
void HeadlessShowBy(uint64_t deadlineMs) { HeadlessPauseUntil(deadlineMs, deadlineMs); }

// Only pauses and script waits move it.
uint64_t HeadlessClockMs() { return headless.clock; }

// No sound without a window.
void HeadlessTone(int) {}

// No pointer is drawn: screenshots show the framebuffer alone.
void HeadlessShowPointer(bool) {}

// No title to show it in: a screenshot shows the held page.
void HeadlessShowPaused(bool) {}

// No title for a notice either.
void HeadlessShowNotice(const std::string&) {}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The list of backend.h, headless.
const Backend HeadlessBackend = {
    HeadlessStart, HeadlessStop,        HeadlessOpenDisplay, HeadlessCloseDisplay, HeadlessWait,
    HeadlessPoll,  HeadlessSleep,       HeadlessPauseUntil,  HeadlessShowBy,       HeadlessClockMs,
    HeadlessTone,  HeadlessShowPointer, HeadlessShowPaused,  HeadlessShowNotice,   SaveInSaveFolder,
};
