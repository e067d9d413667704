// platform_internal.h - internal to the platform: what the started platform (platform.cpp)
// tells its other files: the backend and settings in use, the framebuffer size, the display,
// the quit request, a lost display, what the program gave (title, save keys, CSV) and the end
// of the program.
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
void UsePlatform(const Backend& backend, const PlatformSettings& settings, int width, int height,
                 bool scripted, void (*takeEvent)());
// Back to the headless backend, default settings and no display; what the program gave and a
// quit already requested stay (a signal may come before the start).
void ResetPlatformState();
// Forgets a quit requested and a display lost.
void ForgetQuitRequest();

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
// The window system's connection broke: the next wait or reading ends the program with
// status 1 and "the display connection was lost". Only a flag, safe from any handler.
void ReportDisplayLost();
// Prints that line at once, for where the program cannot go on to its own end.
void ReportDisplayLostNow();
// Ends the program with status 1 after a lost display, else with status 0 when a quit was
// requested.
void CheckQuit();
// The program's title for the state (SetTitleText), "" before it gave one.
struct TitleState;
std::string ProgramTitle(const TitleState& state);
// Hands a save key to the program's handler (SetSaveKeyHandler), if it gave one.
enum SaveKey : int;
void ReportSaveKey(SaveKey key);
// Writes the text of the program's CSV (SetCsvText) into path, whole or not at all; false
// with the reason.
bool WriteCsvFile(const std::string& path, std::string& reason);
