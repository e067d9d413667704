// session.cpp - a run of the platform: starting it with one of its backends and the checked
// settings, running the program's body until its end, stopping it, and the signals that end
// the program.
#include <csignal>
#include <utility>
#include <vector>

#include "backends/backend.h"
#include "input.h"
#include "platform.h"
#include "platform_internal.h"
#include "script/script.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

// The backend that shows the program: the page's canvas in the web build, else the window.
#if defined(__EMSCRIPTEN__)
const Backend& DisplayBackend = WebBackend;
#else
const Backend& DisplayBackend = WindowBackend;
#endif

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------

struct SessionState {
    bool started = false;
};

// Kept apart from the session: the handlers stay from the program's first moment to its
// last, across PlatformStart and PlatformStop.
struct SignalState {
    struct sigaction oldInt {};
    struct sigaction oldTerm {};
    struct sigaction oldHangUp {};
    struct sigaction oldFileSize {};
    struct sigaction oldPipe {};
    bool installed = false;
};

SessionState session;
SignalState signals;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Only sets a flag: the next wait or reading ends the program where that is safe.
void OnSignal(int) { RequestQuit(); }

// The handlers in place before CatchSignals come back.
void RestoreSignalHandlers() {
    if (!signals.installed) return;
    sigaction(SIGINT, &signals.oldInt, nullptr);
    sigaction(SIGTERM, &signals.oldTerm, nullptr);
    sigaction(SIGHUP, &signals.oldHangUp, nullptr);
    sigaction(SIGXFSZ, &signals.oldFileSize, nullptr);
    sigaction(SIGPIPE, &signals.oldPipe, nullptr);
    signals.installed = false;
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
#if defined(__EMSCRIPTEN__)
    if (std::string problem = PageSettingsProblem(s); !problem.empty()) return problem;
#endif
    std::string problem = AdapterProblem(s.adapter);
    if (problem.empty() && s.scale != 0) problem = ScaleProblem(std::to_string(s.scale));
    if (problem.empty() && !s.date.empty()) problem = DateProblem(s.date);
    return problem;
}

// Everything but what the program gave, which it may give before starting, and a quit
// already requested.
void ResetAllButProgramHooks() {
    PlatformStop();
    ResetPlatformState();
    ResetScript();
    ResetInput();
}

// Reads and parses the script of the settings, if any; false with the reason.
bool PrepareScript(const PlatformSettings& s, int width, int height, bool& loaded,
                   std::string& error) {
    std::string text = s.scriptText;
    loaded = false;
    if (s.scriptPath.empty() && text.empty()) return true;
    if (!s.scriptPath.empty() && !ReadScriptFile(s.scriptPath, text, error)) return false;
    ParsedScript parsed;
    if (!ParseScript(std::move(text), width, height, parsed, error)) return false;
    LoadScript(std::move(parsed));
    loaded = true;
    return true;
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The messages are the command line's, which hands its values here to be checked.
std::string DateProblem(const std::string& date) {
    return ValidDate(date)
               ? ""
               : "bad date '" + ShownWord(date) + "' (use a real calendar date as YYYY-MM-DD)";
}

// Two digits at most, so that no number is too large to convert.
std::string ScaleProblem(const std::string& text) {
    const bool valid = AllDigits(text) && text.size() <= 2 && std::stoi(text) >= 1 &&
                       std::stoi(text) <= MaxWindowScale;
    return valid ? "" : "bad scale '" + ShownWord(text) + "' (use a whole number from 1 to 8)";
}

// Everything is checked and parsed before the backend starts, so a failure has run nothing.
// The headless backend always plays the script (none is an empty one); the window only when
// one was given.
bool PlatformStart(const PlatformSettings& settings, std::string& error) {
    CatchSignals();
    ResetAllButProgramHooks();
    error = SettingsProblem(settings);
    if (!error.empty()) return false;
    int width = 0, height = 0;
    EmulatedFrameSize(settings.adapter, width, height);
    const Backend* backend = settings.headless ? &HeadlessBackend : &DisplayBackend;
    bool scripted = false;
    if (!PrepareScript(settings, width, height, scripted, error) ||
        !backend->start(settings, error)) {
        ResetScript();
        return false;
    }
    SetEmulatedAdapter(settings.adapter);
    UsePlatform(*backend, settings, width, height, scripted,
                settings.headless || scripted ? ScriptStep : nullptr);
    session.started = true;
    return true;
}

// Graphics still open (the program ended inside them) are closed first, then the backend.
void PlatformStop() {
    if (GraphicsOpen()) RestoreTextMode();
    if (session.started) {
        ActiveBackend().tone(0);
        ActiveBackend().stop();
    }
    session.started = false;
    ForgetDisplay();
}

// Also forgets what the program gave, the script, the keys, the pointer, a quit requested
// and the signal handlers.
void ResetPlatform() {
    ResetAllButProgramHooks();
    SetTitleText({});
    SetSaveKeyHandler({});
    SetCsvText({});
    RestoreSignalHandlers();
    ForgetQuitRequest();
}

// SIGINT, SIGTERM and SIGHUP (the terminal closed) only set the quit flag (no SA_RESTART,
// so a blocked read returns). SIGXFSZ and SIGPIPE are ignored, so that a file-size limit or
// a standard output whose reader has gone fails a write instead of ending the process.
void CatchSignals() {
    if (signals.installed) return;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &signals.oldInt);
    sigaction(SIGTERM, &action, &signals.oldTerm);
    sigaction(SIGHUP, &action, &signals.oldHangUp);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &signals.oldFileSize);
    sigaction(SIGPIPE, &ignore, &signals.oldPipe);
    signals.installed = true;
}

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
