// pacer.h - internal to the platform: what the window and the page share (pacer.cpp): the
// pace of the waits and pauses and the pictures shown in them, the title and its notices, and
// the input events taken in batches. Each of the two backends gives the pacer a driver, the
// little that talks to SDL or to the browser, and translates its events into display events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform.h"

// An input event as a backend translated it; a quit, a repaint or a full-screen toggle the
// backend handles itself.
enum class DisplayEventKind { None, Keys, SaveKey, Move, Press, Release };

struct DisplayEvent {
    DisplayEventKind kind = DisplayEventKind::None;
    int x = -1;  // framebuffer pixel of a pointer event; -1: none known
    int y = -1;
    int button = 0;  // the driver's bit of a press or release: 1 left, 2 right, 4 middle
    std::vector<uint8_t> codes;  // a key's codes, buffered whole or not at all
    SaveKey save = SaveKeyPicture;
    bool repeat = false;  // a held save key's repeat, which saves nothing more
};

// What the pacer asks of a backend; times are milliseconds of the backend's clock.
struct DisplayDriver {
    bool (*open)();  // true while a display shows the pictures
    // Shows the framebuffer (or black between modes); false when nothing could be shown.
    bool (*present)();
    double (*presentCostMs)();       // what showing the screen now would cost
    double (*wholePresentCostMs)();  // what a picture of the whole display may cost
    // The next queued event, translated; false when none is queued.
    bool (*nextEvent)(DisplayEvent& event);
    void (*pumpEvents)();  // asks the system for its events before a poll's batch
    // Sleeps at most ms (-1: until an event), less when an event comes; false: none came.
    bool (*waitForEvent)(int ms);
    void (*sleepFor)(double ms);  // sleeps ms without taking events
    void (*setTitle)(const std::string& title);
    void (*waitBegins)();  // told at each input wait; may be null
    // Shows the blink's steps by itself while the program sleeps, or stops showing them (null);
    // false when it cannot show this one. May be null: the program draws every step.
    bool (*showBlink)(const ScreenBlink* blink);
    double (*nowMs)();
    int pollGapMs;       // readings outside a wait take events at most this often
    int longestSleepMs;  // an input wait sleeps no longer at a time; -1: until input
};

// Makes the driver the one paced, with nothing shown, held or noticed yet.
void StartPacer(const DisplayDriver& driver);
// A display opened: a release held for a display before it is forgotten.
void PacerDisplayOpened();
// Shows the screen through the driver and notes what it showed.
void ShowScreen();
// The whole display is to be shown again (exposed, resized, full screen toggled).
void RepaintDisplay();
// True until the next picture after RepaintDisplay.
bool RepaintAsked();
// What the title says now, as the program words it.
std::string CurrentTitle();
// Puts CurrentTitle in the display's title.
void ShowCurrentTitle();

// The entries of the backend list (backend.h) that the window and the page share.
void PacedWait(uint64_t deadlineMs, const ScreenBlink* blink);
void PacedPoll();
void PacedSleep(int ms);
void PacedPauseUntil(uint64_t deadlineMs, uint64_t finalMs);
void PacedShowBy(uint64_t deadlineMs);
void PacedShowPaused(bool held);
void PacedShowNotice(const std::string& notice);
