// platform_internal.h - internal to the platform: what the started platform (platform.cpp)
// tells its other files: the backend and settings in use, the framebuffer size, the display,
// the quit request, the csv writer and the end of the program.
#pragma once

#include <string>

struct Backend;
struct PlatformSettings;

// Thrown by EndProgram and caught by RunUntilProgramEnd alone: the status is the exit status.
struct ProgramEnd {
    int status;
};

// Makes the backend and settings that PlatformStart accepted the ones in use, with the
// adapter's framebuffer size, whether a script was loaded and what gives the next event at
// every wait (the script player, or nothing).
void UsePlatform(const Backend& backend, const PlatformSettings& settings, int width, int height, bool scripted,
                 void (*takeEvent)());
// Back to the headless backend, default settings, no display and no quit request; the csv
// writer stays.
void ResetPlatformState();

// The backend PlatformStart chose (headless before any start).
const Backend& ActiveBackend();
// The settings PlatformStart accepted (the defaults before any start).
const PlatformSettings& CurrentSettings();
// Width and height of the framebuffer: the open mode's, else the emulated adapter's.
void FrameSize(int& width, int& height);

// Opens the backend's display for a framebuffer of width x height pixels (the window, or
// nothing when headless). False with a one-line reason when no display can be had.
bool PlatformOpenDisplay(int width, int height, std::string& reason);
// Closes the display; safe when none is open.
void PlatformCloseDisplay();
// Notes that the backend's stop closed the display.
void ForgetDisplay();

// The window was closed or a signal came: the next wait or reading ends the program.
void RequestQuit();
// Ends the program with status 0 when a quit was requested.
void CheckQuit();
// Calls the writer set with SetCsvWriter; false when none is set or it fails.
bool WriteCsvFile(const std::string& path);
