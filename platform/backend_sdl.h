// backend_sdl.h - internal to the platform: the window backend's translation of key presses
// into PC key codes (backend_sdl.cpp), for its tests.
#pragma once

#include <cstdint>

// Codes of a key press (SDL keycode and modifier bits): 0, 1 or 2 codes in codes[].
// Printable characters come from text input, so they give none here.
int TranslateKeyPress(int keycode, int modifiers, uint8_t codes[2]);
