// display.h - internal to the platform: the surface asks the active backend for a display
// when graphics open and gives it back when text mode returns.
#pragma once

#include <string>

// Opens the backend's display for a framebuffer of width x height pixels (the window, or
// nothing when headless). False with a one-line reason when no display can be had.
bool PlatformOpenDisplay(int width, int height, std::string& reason);
// Closes the display; safe when none is open.
void PlatformCloseDisplay();
