// pacer.cpp - the pace of the window and of the page: the waits, pauses and sleeps, which
// pictures there is time for on the way, the title and its passing notices, and the input
// events taken in batches, a release held back for the next batch.
#include "backends/pacer.h"

#include <algorithm>
#include <cmath>

#include "backends/backend.h"
#include "input.h"
#include "platform_internal.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

constexpr int WaitSliceMs = 10;   // longest sleep of one wait while a script plays
constexpr int PresentGapMs = 16;  // at most one picture per this many ms while drawing

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
struct PacerState {
    DisplayDriver driver{};
    bool mustPresent = false;  // the whole display is to be shown again
    uint64_t shownVersion = ~0ull;
    double lastPresentMs = -1e9;  // when the last picture was shown
    double lastPollMs = -1e9;     // when a reading last took the events
    int batchPresses = 0;         // buttons pressed in the batch of events being handled
    DisplayEvent heldEvent;       // a release kept for the next batch
    bool heldBack = false;
    bool animationHeld = false;  // an animation is held: the title says so
    std::string notice;          // a passing notice in the title
    double noticeEndMs = 0;      // when that notice goes again
};

PacerState pacer;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
double NowMs() { return pacer.driver.nowMs(); }

// True when the framebuffer changed since the screen was last shown, or the display needs
// drawing again.
bool ScreenChanged() { return pacer.mustPresent || SurfaceVersion() != pacer.shownVersion; }

// Shows the screen when it changed; throttled unless the program is about to wait.
void PresentIfChanged(bool beforeWaiting) {
    if (pacer.driver.open() && ScreenChanged() &&
        (beforeWaiting || NowMs() - pacer.lastPresentMs >= PresentGapMs))
        ShowScreen();
}

// The title without the notice once it has been shown long enough.
void ResetTitleWhenDue() {
    if (pacer.notice.empty() || NowMs() < pacer.noticeEndMs) return;
    pacer.notice.clear();
    if (pacer.driver.open()) ShowCurrentTitle();
}

// Keys go into the buffer, a save key to the program (once while held), the pointer and its
// buttons to the mouse driver. False for the release of a button pressed in the same batch:
// it waits for the next batch, so that a reading in between sees the button down and the
// click is not lost.
bool HandleEvent(const DisplayEvent& e) {
    if (e.kind == DisplayEventKind::Release && (pacer.batchPresses & e.button)) return false;
    if (e.x >= 0) SetPointer(e.x, e.y);
    switch (e.kind) {
        case DisplayEventKind::Keys:
            PushKeyCodes(e.codes.data(), static_cast<int>(e.codes.size()));
            break;
        case DisplayEventKind::SaveKey:
            if (!e.repeat) ReportSaveKey(e.save);
            break;
        case DisplayEventKind::Press:
            pacer.batchPresses |= e.button;
            SetButtons(PointerButtons() | e.button);
            break;
        case DisplayEventKind::Release:
            SetButtons(PointerButtons() & ~e.button);
            break;
        default:
            break;
    }
    return true;
}

// The next event: the one held back from the last batch first.
bool NextEvent(DisplayEvent& e) {
    if (!pacer.heldBack) return pacer.driver.nextEvent(e);
    pacer.heldBack = false;
    e = pacer.heldEvent;
    return true;
}

// Handles the queued events; stops at a release that must wait for the next batch.
void HandleBatch() {
    if (!pacer.driver.open()) return;
    pacer.batchPresses = 0;
    DisplayEvent e;
    while (NextEvent(e)) {
        if (HandleEvent(e)) continue;
        pacer.heldEvent = e;
        pacer.heldBack = true;
        return;
    }
}

// Waits at most ms for an event (not at all when one is held back) and handles the events
// then queued.
void WaitForEvents(int ms) {
    if (pacer.heldBack || pacer.driver.waitForEvent(ms)) HandleBatch();
}

// How long an input wait without a script may sleep: until input, the caller's deadline or
// the end of the title's notice, and no longer than the driver sleeps at a time; -1 for no
// limit at all.
int IdleSleepMs(uint64_t deadlineMs) {
    double until = deadlineMs == NoWaitDeadline ? -1 : static_cast<double>(deadlineMs);
    if (!pacer.notice.empty())
        until = until < 0 ? pacer.noticeEndMs : std::min(until, pacer.noticeEndMs);
    const int longest = pacer.driver.longestSleepMs;
    if (until < 0) return longest;
    const int ms = static_cast<int>(std::ceil(std::max(0.0, until - NowMs())));
    return longest < 0 ? ms : std::min(ms, longest);
}

// Sleeps, handling what comes, until deadline.
void SleepUntil(double deadline) {
    for (double left = deadline - NowMs(); left > 0; left = deadline - NowMs()) {
        if (pacer.driver.open() && left >= 1)
            WaitForEvents(static_cast<int>(std::min<double>(left, WaitSliceMs)));
        else
            pacer.driver.sleepFor(left);
        ResetTitleWhenDue();
        CheckQuit();
    }
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The backend's start calls it, so each start begins afresh.
void StartPacer(const DisplayDriver& driver) {
    pacer = PacerState{};
    pacer.driver = driver;
}

// The held release was for the display before.
void PacerDisplayOpened() { pacer.heldBack = false; }

// Every picture shown is noted, so that the next is due only when something changed.
void ShowScreen() {
    if (!pacer.driver.present()) return;
    pacer.shownVersion = SurfaceVersion();
    pacer.mustPresent = false;
    pacer.lastPresentMs = NowMs();
}

// The next wait or pause shows it.
void RepaintDisplay() { pacer.mustPresent = true; }

// The window draws every pixel of such a picture.
bool RepaintAsked() { return pacer.mustPresent; }

// The program words the title; the pacer knows only the state.
std::string CurrentTitle() { return ProgramTitle(TitleState{pacer.animationHeld, pacer.notice}); }

// Through the driver.
void ShowCurrentTitle() { pacer.driver.setTitle(CurrentTitle()); }

// Shows the screen, then handles events or, when none is queued, sleeps: briefly while a
// script plays, else until input or the deadline, since each wake-up costs the system's
// pump (and the page an unwinding of the program). A display that shows the blink by itself
// sleeps until input: the blink's steps need no wake-up.
void PacedWait(uint64_t deadlineMs, const ScreenBlink* blink) {
    if (pacer.driver.waitBegins) pacer.driver.waitBegins();
    if (!pacer.driver.open()) return pacer.driver.sleepFor(WaitSliceMs);
    PresentIfChanged(true);
    const bool blinkShown =
        blink && pacer.driver.showBlink && !ScriptActive() && pacer.driver.showBlink(blink);
    WaitForEvents(ScriptActive() ? WaitSliceMs
                                 : IdleSleepMs(blinkShown ? NoWaitDeadline : deadlineMs));
    if (blinkShown) pacer.driver.showBlink(nullptr);
    ResetTitleWhenDue();
    PresentIfChanged(false);
    pacer.lastPollMs = NowMs();  // the readings right after this wait need not take events again
}

// Readings outside a wait keep the display answering during an animation, throttled; the
// screen is shown by the waits and pauses, where its cost is not added to the animation.
void PacedPoll() {
    if (!pacer.driver.open() || NowMs() - pacer.lastPollMs < pacer.driver.pollGapMs) return;
    pacer.lastPollMs = NowMs();
    pacer.driver.pumpEvents();
    HandleBatch();
}

// Real time with events handled, the screen shown first (the message of a beep, say).
void PacedSleep(int ms) {
    const double deadline = NowMs() + ms;
    if (pacer.driver.open()) {
        pacer.driver.pumpEvents();
        HandleBatch();
        PresentIfChanged(true);
        ResetTitleWhenDue();
    }
    SleepUntil(deadline);
}

// A picture is shown when one is due (none for PresentGapMs) and both it and a last picture
// of the whole display still fit before finalMs; it is started its cost before the deadline,
// so that it is on the screen then. A picture that makes the page late is made up by the
// pauses after it, which then return at once: the pace is the clock's, the pictures are
// samples of it. No pause runs into the time that the last picture needs.
void PacedPauseUntil(uint64_t deadlineMs, uint64_t finalMs) {
    PacedPoll();
    const bool open = pacer.driver.open();
    const double last =
        static_cast<double>(finalMs) - (open ? pacer.driver.wholePresentCostMs() : 0);
    const double deadline = std::min(static_cast<double>(deadlineMs), last), now = NowMs();
    if (open && now < last && ScreenChanged() && now - pacer.lastPresentMs >= PresentGapMs) {
        const double cost = pacer.driver.presentCostMs();
        if (now + cost <= last) {
            SleepUntil(deadline - cost);
            ShowScreen();
        }
    }
    SleepUntil(deadline);
}

// The picture is started its expected cost before the deadline, so that it is on the screen
// when the deadline comes.
void PacedShowBy(uint64_t deadlineMs) {
    PacedPoll();
    SleepUntil(static_cast<double>(deadlineMs) - pacer.driver.presentCostMs());
    if (pacer.driver.open() && ScreenChanged()) ShowScreen();
}

// The title follows the held state.
void PacedShowPaused(bool held) {
    pacer.animationHeld = held;
    if (pacer.driver.open()) ShowCurrentTitle();
}

// The notice stays for TitleNoticeMs.
void PacedShowNotice(const std::string& notice) {
    pacer.notice = notice;
    pacer.noticeEndMs = NowMs() + TitleNoticeMs;
    if (pacer.driver.open()) ShowCurrentTitle();
}
