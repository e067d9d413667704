// backend.h - internal to the platform: the one list of functions that each backend (the
// headless framebuffer, the SDL2 window) implements, and the platform services they feed.
#pragma once

#include <cstdint>
#include <string>

struct PlatformSettings;

// PC scan codes of the letters A to Z, which Alt+letter gives after a 0.
inline constexpr uint8_t LetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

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
// The backend PlatformStart chose (headless before any start).
const Backend& ActiveBackend();
// The settings PlatformStart accepted (the defaults before any start).
const PlatformSettings& CurrentSettings();
// Width and height of the framebuffer: the open mode's, else the emulated adapter's.
void FrameSize(int& width, int& height);

//------------------------------------------------------------------------------------
// Platform services the backends and the script player call
//------------------------------------------------------------------------------------
// Buffers one key: one code, or 0 and a scan code; a key that does not fit is dropped whole.
void PushKeyCodes(const uint8_t* codes, int count);
// Pointer position in framebuffer pixels (clamped) and the button bits.
void SetPointer(int x, int y);
void SetButtons(int bits);
int PointerButtons();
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
// Back to no keys, pointer at (0, 0), no buttons, driver count 0, no tone.
void ResetConsole();
// Writes the text SetRunCsv makes into path, whole or not at all; false with the reason.
bool WriteCsvFile(const std::string& path, std::string& reason);

//------------------------------------------------------------------------------------
// Window geometry, pure so that it can be tested without a display
//------------------------------------------------------------------------------------
struct Letterbox {
    int x, y;  // top-left corner of the picture in the window's pixels
    int w, h;  // size of the picture
};
// The picture's place in a window: the largest whole-factor enlargement that fits, centred;
// a window smaller than the framebuffer gets an aspect-correct reduction.
Letterbox FitLetterbox(int windowW, int windowH, int frameW, int frameH);
// A window pixel as a framebuffer pixel through the letterbox, clamped to the framebuffer.
void WindowToFramebuffer(const Letterbox& box, int frameW, int frameH, int wx, int wy, int& fx,
                         int& fy);
// Codes of a key press (SDL keycode and modifier bits): 0, 1 or 2 codes in codes[].
// Printable characters come from text input, so they give none here.
int TranslateKeyPress(int keycode, int modifiers, uint8_t codes[2]);
