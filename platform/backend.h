// backend.h - internal to the platform: the one list of functions that each backend (the
// headless framebuffer, the SDL2 window) implements, and the backends there are.
#pragma once

#include <cstdint>
#include <string>

struct PlatformSettings;

//------------------------------------------------------------------------------------
// What a backend provides
//------------------------------------------------------------------------------------
struct Backend {
    // Prepares the backend; false with a reason when it cannot run at all.
    bool (*start)(const PlatformSettings& settings, std::string& error);
    // Closes everything the backend opened; safe twice.
    void (*stop)();
    // Opens the display for a width x height framebuffer; false with a reason.
    bool (*openDisplay)(int width, int height, std::string& reason);
    void (*closeDisplay)();
    // Handles pending events and shows the screen; when nothing came, waits a few ms at most.
    void (*wait)();
    // Handles pending events without waiting (throttled); for readings outside a wait.
    void (*poll)();
    // Lets ms milliseconds pass (real time with events handled, or the virtual clock).
    void (*sleep)(int ms);
    uint64_t (*clockMs)();
    // Sounds a square wave of hz Hz; 0 stops it.
    void (*tone)(int hz);
    // Shows or hides the pointer over the display.
    void (*showPointer)(bool visible);
};

extern const Backend HeadlessBackend;
extern const Backend WindowBackend;
