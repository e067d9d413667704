// backend_headless.cpp - the headless backend: no window and no sound; the framebuffer is
// the surface's and time is a virtual clock that only pauses and script waits move on.
#include "platform/backend.h"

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
bool HeadlessStart(const PlatformSettings&, std::string&) {
    headless = HeadlessState{};
    return true;
}

void HeadlessStop() {}

bool HeadlessOpenDisplay(int, int, std::string&) { return true; }

void HeadlessCloseDisplay() {}

// Nothing to handle: the script is played by the caller.
void HeadlessWait() {}

void HeadlessPoll() {}

void HeadlessSleep(int ms) { headless.clock += static_cast<uint64_t>(ms); }

uint64_t HeadlessClockMs() { return headless.clock; }

void HeadlessTone(int) {}

void HeadlessShowPointer(bool) {}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
const Backend HeadlessBackend = {
    HeadlessStart, HeadlessStop, HeadlessOpenDisplay, HeadlessCloseDisplay, HeadlessWait,
    HeadlessPoll,  HeadlessSleep, HeadlessClockMs,    HeadlessTone,        HeadlessShowPointer,
};
