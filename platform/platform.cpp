// platform.cpp - starting and stopping the platform with one of its backends, the one wait
// call, pauses, the clock, the display, the signals that end the program and the one place
// where the program's end is caught.
#include "platform.h"

#include <csignal>
#include <utility>
#include <vector>

#include "backend.h"
#include "event_hook.h"
#include "input.h"
#include "platform_internal.h"
#include "script.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

// Thrown by EndProgram and caught by RunUntilProgramEnd alone: the status is the exit status.
struct ProgramEnd {
    int status;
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
    std::function<bool(const std::string&)> csvWriter;
    struct sigaction oldInt {};
    struct sigaction oldTerm {};
    bool handlersInstalled = false;
};

PlatformState platform;
volatile std::sig_atomic_t quitRequested = 0;  // set by signal handlers and window close

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Only sets a flag: the next wait or reading ends the program where that is safe.
void OnSignal(int) { quitRequested = 1; }

// Installs the SIGINT and SIGTERM handlers without SA_RESTART, so a blocked read returns.
void InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &platform.oldInt);
    sigaction(SIGTERM, &action, &platform.oldTerm);
    platform.handlersInstalled = true;
}

// The handlers in place before PlatformStart come back.
void RestoreSignalHandlers() {
    if (!platform.handlersInstalled) return;
    sigaction(SIGINT, &platform.oldInt, nullptr);
    sigaction(SIGTERM, &platform.oldTerm, nullptr);
    platform.handlersInstalled = false;
}

// True for a non-empty text of decimal digits only.
bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Gregorian leap years: every fourth, but not centuries unless divisible by 400.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// A YYYY-MM-DD date of a real day, years 1000 to 9999.
bool ValidDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    const std::string y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
    if (!AllDigits(y) || !AllDigits(m) || !AllDigits(d)) return false;
    const int year = std::stoi(y), month = std::stoi(m), day = std::stoi(d);
    static const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1000 || month < 1 || month > 12 || day < 1) return false;
    return day <= monthDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

// Why the settings cannot be used, or "" when they can; scale 0 asks for the largest that fits.
std::string SettingsProblem(const PlatformSettings& s) {
    std::string problem = AdapterProblem(s.adapter);
    if (problem.empty() && s.scale != 0) problem = ScaleProblem(std::to_string(s.scale));
    if (problem.empty() && !s.date.empty()) problem = DateProblem(s.date);
    return problem;
}

// Reads and parses the script of the settings, if any; false with the reason.
bool PrepareScript(const PlatformSettings& s, int width, int height, std::string& error) {
    std::string text = s.scriptText;
    if (s.scriptPath.empty() && text.empty()) return true;
    if (!s.scriptPath.empty() && !ReadScriptFile(s.scriptPath, text, error)) return false;
    std::vector<ScriptLine> lines;
    if (!ParseScript(text, width, height, lines, error)) return false;
    LoadScript(std::move(lines));
    return true;
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The messages are the command line's, which hands its values here to be checked.
std::string DateProblem(const std::string& date) {
    return ValidDate(date) ? "" : "bad date '" + date + "' (use a real calendar date as YYYY-MM-DD)";
}

// Two digits at most, so that no number is too large to convert.
std::string ScaleProblem(const std::string& text) {
    const bool valid = AllDigits(text) && text.size() <= 2 && std::stoi(text) >= 1 && std::stoi(text) <= MaxWindowScale;
    return valid ? "" : "bad scale '" + text + "' (use a whole number from 1 to 8)";
}

// Everything is checked and parsed before the backend starts, so a failure has run nothing.
bool PlatformStart(const PlatformSettings& settings, std::string& error) {
    auto csvWriter = std::move(platform.csvWriter);  // the program may set it before starting
    ResetPlatform();
    platform.csvWriter = std::move(csvWriter);
    error = SettingsProblem(settings);
    if (!error.empty()) return false;
    int width = 0, height = 0;
    EmulatedFrameSize(settings.adapter, width, height);
    const Backend* backend = settings.headless ? &HeadlessBackend : &WindowBackend;
    if (!PrepareScript(settings, width, height, error) || !backend->start(settings, error)) {
        ResetScript();
        return false;
    }
    SetEmulatedAdapter(settings.adapter);
    platform.settings = settings;
    platform.backend = backend;
    platform.frameWidth = width;
    platform.frameHeight = height;
    platform.started = true;
    InstallSignalHandlers();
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
    RestoreSignalHandlers();
}

// Also forgets the csv writer, the script, the keys and the pointer.
void ResetPlatform() {
    PlatformStop();
    platform = PlatformState{};
    quitRequested = 0;
    ResetScript();
    ResetInput();
}

// The program's writer for `csv` lines; replaced by the next call.
void SetCsvWriter(std::function<bool(const std::string& path)> writer) {
    platform.csvWriter = std::move(writer);
}

// False when no writer is set, so a `csv` line then fails like an unwritable file.
bool WriteCsvFile(const std::string& path) {
    return platform.csvWriter && platform.csvWriter(path);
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

// Called where ending the program is safe: at waits, pauses and readings.
void CheckQuit() {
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

// Leaves whatever runs by unwinding it, so that every caller up to RunUntilProgramEnd
// gives back what it holds.
void EndProgram(int status) { throw ProgramEnd{status}; }

// Every way out of the program leaves text mode: a screen still open at the end is closed
// here; the framebuffer keeps its last picture.
int RunUntilProgramEnd(const std::function<int()>& body) {
    try {
        return body();
    } catch (const ProgramEnd& end) {
        if (GraphicsOpen()) RestoreTextMode();
        return end.status;
    }
}
