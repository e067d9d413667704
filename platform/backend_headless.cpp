// backend_headless.cpp - the headless backend: no window and no sound; the framebuffer is
// the surface's and time is a virtual clock that only pauses and script waits move on.
#include "backend.h"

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
void HeadlessWait() {}

// No events come from anywhere but the script.
void HeadlessPoll() {}

// Time passes at once: nothing sleeps.
void HeadlessSleep(int ms) { headless.clock += static_cast<uint64_t>(ms); }

// Only pauses and script waits move it.
uint64_t HeadlessClockMs() { return headless.clock; }

// No sound without a window.
void HeadlessTone(int) {}

// No pointer is drawn: screenshots show the framebuffer alone.
void HeadlessShowPointer(bool) {}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The list of backend.h, headless.
const Backend HeadlessBackend = {
    HeadlessStart, HeadlessStop, HeadlessOpenDisplay, HeadlessCloseDisplay, HeadlessWait,
    HeadlessPoll,  HeadlessSleep, HeadlessClockMs,    HeadlessTone,        HeadlessShowPointer,
};
