// platform.h - starting and stopping the platform layer with one of its two backends:
// the SDL2 window (default) or the headless in-memory framebuffer driven by an event script.
#pragma once

#include <functional>
#include <string>

#include "console.h"
#include "surface.h"

enum ExitStatus : int {
    ExitNormal = 0,        // quit, or the window closed
    ExitFatal = 1,         // fatal error
    ExitBadInput = 2,      // bad command line or script
    ExitScriptUsedUp = 3,  // the script was used up and the program waited again
};

struct PlatformSettings {
    std::string adapter = "vga";  // vga, ega, ega64, mcga, cga, none
    bool mouse = true;            // false: the driver reset finds no mouse
    std::string date;             // YYYY-MM-DD seen as today; empty = the real date
    int scale = 0;                // window scale 1-8; 0 = the largest that fits
    bool fullscreen = false;
    bool headless = false;
    std::string scriptPath;       // event script; empty = none
    std::string scriptText;       // event script given directly (tests, fuzzing); used when scriptPath is empty
};

// Checks the settings, parses the script and prepares the backend. On failure returns false
// with a one-line reason ("script line 3: unknown command 'kez'") and nothing has run; a
// quit requested while a long script is read or parsed stops it early.
bool PlatformStart(const PlatformSettings& settings, std::string& error);
// Closes the window, the audio and the graphics; safe to call more than once. The signal
// handlers stay until the program ends.
void PlatformStop();
// Back to the state at program start, for tests; the signal handlers of before come back.
void ResetPlatform();
// Makes SIGINT and SIGTERM request the quit that the next wait carries out (status 0); the
// first thing the program does, so that they end it cleanly from the first moment.
// PlatformStart calls it too.
void CatchSignals();
// True once a signal or the window asked the program to end.
bool QuitRequested();

// How the program makes the CSV text of its last run, for the `csv FILE` script line; the
// platform writes the text into the file.
void SetRunCsv(std::function<std::string()> csvText);
// The framebuffer as the bytes of an 8-bit indexed PNG; false when it cannot be encoded.
bool ScreenPngBytes(std::string& bytes);
// Writes the framebuffer as an 8-bit indexed PNG, whole or not at all; false on failure,
// with the reason.
bool WriteScreenPng(const std::string& path, std::string& reason);
bool WriteScreenPng(const std::string& path);
// For tests: a function the wait call runs on every pass, before it takes the next script
// line, so the program's state can be checked between events. Kept across ResetPlatform.
void SetEventHook(std::function<void()> hook);
