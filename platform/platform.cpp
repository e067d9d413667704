// platform.cpp - starting and stopping the platform with one of its backends, the one wait
// call, pauses, the clock, the display hook and the signals that end the program.
#include "platform/platform.h"

#include <csignal>
#include <iostream>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/event_hook.h"
#include "platform/file_output.h"
#include "platform/script.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

struct AdapterSize {
    const char* name;
    int width;
    int height;
};

// The framebuffer each emulated adapter gives; "none" never opens one, but scripts still
// need a range for their pointer lines.
const AdapterSize adapterSizes[] = {
    {"vga", 640, 480}, {"mcga", 640, 480}, {"ega", 640, 350},
    {"ega64", 640, 350}, {"cga", 640, 200}, {"none", 640, 480},
};

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
struct PlatformState {
    PlatformSettings settings;
    const Backend* backend = &HeadlessBackend;
    bool started = false;
    int frameWidth = 640;
    int frameHeight = 480;
    bool displayOpen = false;
    std::function<std::string()> runCsv;
};

// Kept apart from the platform's state: the handlers stay from the program's first moment
// to its last, across PlatformStart and PlatformStop.
struct SignalState {
    struct sigaction oldInt {};
    struct sigaction oldTerm {};
    struct sigaction oldFileSize {};
    bool installed = false;
};

PlatformState platform;
SignalState signals;
volatile std::sig_atomic_t quitRequested = 0;  // set by signal handlers and window close
volatile std::sig_atomic_t displayLost = 0;    // set when the window system's connection broke

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Only sets a flag: the next wait or reading ends the program where that is safe.
void OnSignal(int) { quitRequested = 1; }

// The handlers in place before CatchSignals come back.
void RestoreSignalHandlers() {
    if (!signals.installed) return;
    sigaction(SIGINT, &signals.oldInt, nullptr);
    sigaction(SIGTERM, &signals.oldTerm, nullptr);
    sigaction(SIGXFSZ, &signals.oldFileSize, nullptr);
    signals.installed = false;
}

// The platform's state back to that of program start; the signal handlers and a quit
// already requested stay.
void ResetPlatformState() {
    PlatformStop();
    platform = PlatformState{};
    ResetScript();
    ResetConsole();
}

// The framebuffer size of an adapter name, or null for an unknown name.
const AdapterSize* FindAdapter(const std::string& name) {
    for (const AdapterSize& a : adapterSizes)
        if (name == a.name) return &a;
    return nullptr;
}

// Gregorian leap years.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// A YYYY-MM-DD date of a real day, years 1000 to 9999.
bool ValidDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    int year = std::stoi(text.substr(0, 4)), month = std::stoi(text.substr(5, 2));
    int day = std::stoi(text.substr(8, 2));
    static const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1000 || month < 1 || month > 12 || day < 1) return false;
    return day <= monthDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

// Why the settings cannot be used, or "" when they can.
std::string SettingsProblem(const PlatformSettings& s) {
    if (!FindAdapter(s.adapter)) return "unknown adapter '" + s.adapter + "' (vga, ega, ega64, mcga, cga, none)";
    if (s.scale < 0 || s.scale > 8) return "scale must be 0 to 8";
    if (!s.date.empty() && !ValidDate(s.date)) return "date '" + s.date + "' is not a real YYYY-MM-DD date";
    return "";
}

// Reads and parses the script of the settings, if any; false with the reason.
bool PrepareScript(const PlatformSettings& s, const AdapterSize& size, std::string& error) {
    std::string text = s.scriptText;
    if (s.scriptPath.empty() && text.empty()) return true;
    if (!s.scriptPath.empty() && !ReadScriptFile(s.scriptPath, text, error)) return false;
    std::vector<ScriptLine> lines;
    if (!ParseScript(text, size.width, size.height, lines, error)) return false;
    LoadScript(std::move(lines));
    return true;
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Everything is checked and parsed before the backend starts, so a failure has run nothing.
bool PlatformStart(const PlatformSettings& settings, std::string& error) {
    CatchSignals();
    auto runCsv = std::move(platform.runCsv);  // the program may set it before starting
    ResetPlatformState();
    platform.runCsv = std::move(runCsv);
    error = SettingsProblem(settings);
    if (!error.empty()) return false;
    const AdapterSize& size = *FindAdapter(settings.adapter);
    const Backend* backend = settings.headless ? &HeadlessBackend : &WindowBackend;
    if (!PrepareScript(settings, size, error) || !backend->start(settings, error)) {
        ResetScript();
        return false;
    }
    SetEmulatedAdapter(settings.adapter);
    platform.settings = settings;
    platform.backend = backend;
    platform.frameWidth = size.width;
    platform.frameHeight = size.height;
    platform.started = true;
    return true;
}

// Graphics still open (the program ended inside them) are closed first, then the backend.
void PlatformStop() {
    if (GraphicsOpen()) RestoreTextMode();
    if (platform.started) {
        platform.backend->tone(0);
        platform.backend->stop();
    }
    platform.started = false;
    platform.displayOpen = false;
}

// Also forgets the run's CSV maker, the script, the keys, the pointer, a quit requested and
// the signal handlers.
void ResetPlatform() {
    ResetPlatformState();
    RestoreSignalHandlers();
    quitRequested = 0;
    displayLost = 0;
}

// SIGINT and SIGTERM only set the quit flag (no SA_RESTART, so a blocked read returns), and
// SIGXFSZ is ignored, so a file-size limit fails a write instead of ending the process.
void CatchSignals() {
    if (signals.installed) return;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &signals.oldInt);
    sigaction(SIGTERM, &action, &signals.oldTerm);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &signals.oldFileSize);
    signals.installed = true;
}

// Read by the start-up, which runs before any wait could end the program.
bool QuitRequested() { return quitRequested != 0; }

// The program's CSV maker for `csv` lines; replaced by the next call.
void SetRunCsv(std::function<std::string()> csvText) { platform.runCsv = std::move(csvText); }

// Without a maker there is no run to write, and a `csv` line fails like an unwritable file.
bool WriteCsvFile(const std::string& path, std::string& reason) {
    if (!platform.runCsv) {
        reason = "there is no run to write";
        return false;
    }
    return WriteWholeFile(path, platform.runCsv(), reason);
}

// The headless backend always plays the script (none is an empty one); the window only
// when one was given. The test hook sees the state before the next line is taken.
void PlatformWait() {
    CheckQuit();
    platform.backend->wait();
    CheckQuit();
    RunEventHook();
    if (platform.settings.headless || ScriptLoaded()) ScriptStep();
}

// A negative time is no time.
void Pause(int ms) {
    CheckQuit();
    platform.backend->sleep(ms < 0 ? 0 : ms);
    CheckQuit();
}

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

// Only a flag, so that it is safe from a signal handler or an X error handler too.
void RequestQuit() { quitRequested = 1; }

// Only a flag: it is set from inside the window system's library.
void ReportDisplayLost() { displayLost = 1; }

// One line on standard error, written at once.
void ReportDisplayLostNow() { std::cerr << "the display connection was lost" << std::endl; }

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

// The headless backend until PlatformStart chooses.
const Backend& ActiveBackend() { return *platform.backend; }

// The defaults until PlatformStart accepts others.
const PlatformSettings& CurrentSettings() { return platform.settings; }

// The open mode's size, else the emulated adapter's.
void FrameSize(int& width, int& height) {
    width = platform.frameWidth;
    height = platform.frameHeight;
}
