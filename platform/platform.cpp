// platform.cpp - the started platform: its backend and settings, the framebuffer size and
// the display, the one wait call, pauses, the clock, the quit request and the end of the
// program.
#include "platform.h"

#include <csignal>
#include <cstdio>
#include <utility>

#include "backends/backend.h"
#include "files/file_output.h"
#include "platform_internal.h"
#include "script/event_hook.h"

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
namespace {

struct PlatformState {
    PlatformSettings settings;
    const Backend* backend = &HeadlessBackend;
    int frameWidth = 640;
    int frameHeight = 480;
    bool displayOpen = false;
    bool scripted = false;          // a script was loaded at the start
    void (*takeEvent)() = nullptr;  // gives the next event at every wait: the script's
};

// What the program gave: kept apart from the platform's record, since the program may give
// it before the start, and each start resets that record.
struct ProgramHooks {
    std::function<std::string(const TitleState&)> title;
    std::function<void(SaveKey)> saveKey;
    std::function<std::string()> csv;
};

PlatformState platform;
ProgramHooks program;
volatile std::sig_atomic_t quitRequested = 0;  // set by signal handlers and window close
volatile std::sig_atomic_t displayLost = 0;    // set when the window system's connection broke

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// The wait of PlatformWait and PlatformWaitBlinking (blink null without one); the test hook
// sees the state before the next event is taken.
void WaitForBackend(uint64_t deadlineMs, const ScreenBlink* blink) {
    CheckQuit();
    platform.backend->wait(deadlineMs, blink);
    CheckQuit();
    RunEventHook();
    if (platform.takeEvent) platform.takeEvent();
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// What PlatformStart chose and accepted.
void UsePlatform(const Backend& backend, const PlatformSettings& settings, int width, int height,
                 bool scripted, void (*takeEvent)()) {
    platform.backend = &backend;
    platform.settings = settings;
    platform.frameWidth = width;
    platform.frameHeight = height;
    platform.scripted = scripted;
    platform.takeEvent = takeEvent;
}

// What the program gave stays.
void ResetPlatformState() { platform = PlatformState{}; }

// Only for a fresh start: within a run, a quit once requested stays requested.
void ForgetQuitRequest() {
    quitRequested = 0;
    displayLost = 0;
}

// Replaced by the next call; an empty function takes it away.
void SetTitleText(std::function<std::string(const TitleState&)> text) {
    program.title = std::move(text);
}

// Empty until the program words it.
std::string ProgramTitle(const TitleState& state) {
    return program.title ? program.title(state) : std::string();
}

// Replaced by the next call; an empty function takes it away.
void SetSaveKeyHandler(std::function<void(SaveKey)> handler) {
    program.saveKey = std::move(handler);
}

// Without a handler a save key does nothing.
void ReportSaveKey(SaveKey key) {
    if (program.saveKey) program.saveKey(key);
}

// The backend knows where its saves go: a folder, or the browser's downloads.
bool SaveNumberedFiles(const std::string& prefix, const std::vector<SavedFile>& files,
                       std::string& name, std::string& reason) {
    return platform.backend->saveFiles(prefix, files, name, reason);
}

// Replaced by the next call; an empty function takes it away.
void SetCsvText(std::function<std::string()> csv) { program.csv = std::move(csv); }

// Without a CSV maker there is no run to write, and a `csv` line fails like an unwritable file.
bool WriteCsvFile(const std::string& path, std::string& reason) {
    if (!program.csv) {
        reason = "there is no run to write";
        return false;
    }
    return WriteWholeFile(path, program.csv(), reason);
}

// Without a blink.
void PlatformWait() { WaitForBackend(NoWaitDeadline, nullptr); }

// With the blink, for the display that shows it by itself.
void PlatformWaitBlinking(const ScreenBlink& blink, uint64_t deadlineMs) {
    WaitForBackend(deadlineMs, &blink);
}

// A negative time is no time.
void Pause(int ms) {
    CheckQuit();
    RunPauseHook();
    platform.backend->sleep(ms < 0 ? 0 : ms);
    CheckQuit();
}

// The backend decides which pictures there is time for.
void PauseUntil(uint64_t deadlineMs, uint64_t finalMs) {
    CheckQuit();
    RunPauseHook();
    platform.backend->pauseUntil(deadlineMs, finalMs);
    CheckQuit();
}

// A pause like the others, for the test hook too.
void ShowBy(uint64_t deadlineMs) {
    CheckQuit();
    RunPauseHook();
    platform.backend->showBy(deadlineMs);
    CheckQuit();
}

// Headless, only a test's hook on the pauses looks at the framebuffer between two waits (the
// script's lines are taken at waits); the window and the page show every picture.
bool ScreenSeenBetweenWaits() { return platform.backend != &HeadlessBackend || PauseHookSet(); }

// Only the window and the page have a title to say it in.
void ShowAnimationPaused(bool held) { platform.backend->showPaused(held); }

// Likewise.
void ShowTitleNotice(const std::string& notice) { platform.backend->showNotice(notice); }

// The active backend's clock: real in the window, virtual when headless.
uint64_t PlatformClockMs() { return platform.backend->clockMs(); }

// The opened mode's size bounds the pointer from then on.
bool PlatformOpenDisplay(int width, int height, std::string& reason) {
    if (!platform.backend->openDisplay(width, height, reason)) return false;
    platform.frameWidth = width;
    platform.frameHeight = height;
    platform.displayOpen = true;
    return true;
}

// Closes what PlatformOpenDisplay opened; nothing otherwise.
void PlatformCloseDisplay() {
    if (platform.displayOpen) platform.backend->closeDisplay();
    platform.displayOpen = false;
}

// The backend's stop closed the display with everything else.
void ForgetDisplay() { platform.displayOpen = false; }

// Only a flag, so that it is safe from a signal handler or an X error handler too.
void RequestQuit() { quitRequested = 1; }

// Read by the start-up, which runs before any wait could end the program.
bool QuitRequested() { return quitRequested != 0; }

// Only a flag: it is set from inside the window system's library.
void ReportDisplayLost() { displayLost = 1; }

// One line on standard error, written at once.
void ReportDisplayLostNow() { std::fputs("the display connection was lost\n", stderr); }

// Called where ending the program is safe: at waits, pauses and readings. The lost display
// is reported once; the shutdown that follows closes the window without talking to it.
void CheckQuit() {
    if (displayLost) {
        displayLost = 0;
        ReportDisplayLostNow();
        EndProgram(ExitFatal);
    }
    if (quitRequested) EndProgram(ExitNormal);
}

// Leaves whatever runs by unwinding it, so that every caller up to RunUntilProgramEnd
// gives back what it holds.
void EndProgram(int status) { throw ProgramEnd{status}; }

// Stays true once loaded, also after the script is used up.
bool ScriptActive() { return platform.scripted; }

// The headless backend until PlatformStart chooses.
const Backend& ActiveBackend() { return *platform.backend; }

// The defaults until PlatformStart accepts others.
const PlatformSettings& CurrentSettings() { return platform.settings; }

// The open mode's size, else the emulated adapter's.
void FrameSize(int& width, int& height) {
    width = platform.frameWidth;
    height = platform.frameHeight;
}
