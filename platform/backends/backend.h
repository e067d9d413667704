// backend.h - internal to the platform: the one list of functions that each backend (the
// headless framebuffer, the SDL2 window, the web page's canvas) implements, and the backends
// there are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PlatformSettings;
struct SavedFile;
struct ScreenBlink;

//------------------------------------------------------------------------------------
// What a backend provides
//------------------------------------------------------------------------------------
// The deadline of a wait that only input ends.
constexpr uint64_t NoWaitDeadline = UINT64_MAX;

struct Backend {
    // Prepares the backend; false with a reason when it cannot run at all.
    bool (*start)(const PlatformSettings& settings, std::string& error);
    // Closes everything the backend opened; safe twice.
    void (*stop)();
    // Opens the display for a width x height framebuffer; false with a reason.
    bool (*openDisplay)(int width, int height, std::string& reason);
    void (*closeDisplay)();
    // Handles pending events and shows the screen; when nothing came, waits for input, until
    // deadlineMs of the clock at the latest (NoWaitDeadline: none); a display that shows the
    // blink (null: none) by itself waits for input alone.
    void (*wait)(uint64_t deadlineMs, const ScreenBlink* blink);
    // Handles pending events without waiting (throttled); for readings outside a wait.
    void (*poll)();
    // Lets ms milliseconds pass (real time with events handled, or the virtual clock).
    void (*sleep)(int ms);
    // Lets time pass up to deadlineMs of the clock, showing the screen on the way when a
    // picture is due and there is time to show it before finalMs.
    void (*pauseUntil)(uint64_t deadlineMs, uint64_t finalMs);
    // Lets time pass until the screen shows what was drawn at deadlineMs, or as soon after
    // as showing allows.
    void (*showBy)(uint64_t deadlineMs);
    uint64_t (*clockMs)();
    // Sounds a square wave of hz Hz; 0 stops it.
    void (*tone)(int hz);
    // Shows or hides the pointer over the display.
    void (*showPointer)(bool visible);
    // Says (in the title of the window or the page) whether an animation is held.
    void (*showPaused)(bool held);
    // Gives the title a notice for a while.
    void (*showNotice)(const std::string& notice);
    // Saves files as one under prefix and a number (SaveNumberedFiles).
    bool (*saveFiles)(const std::string& prefix, const std::vector<SavedFile>& files,
                      std::string& name, std::string& reason);
};

extern const Backend HeadlessBackend;
extern const Backend WindowBackend;  // the desktop build's
extern const Backend WebBackend;     // the web build's

#if defined(__EMSCRIPTEN__)
// Why the page cannot run with these settings ("option --script does not work in the
// browser"), or ""; always "" under node, where the web build replays scripts.
std::string PageSettingsProblem(const PlatformSettings& settings);
#endif
