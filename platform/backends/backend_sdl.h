// backend_sdl.h - internal to the platform: the window backend's translation of key presses
// into PC key codes (backend_sdl.cpp), for its tests.
#pragma once

#include <cstdint>
#include <vector>

// Codes of a key press: its SDL keycode and modifier bits, and the text that text input gave
// for it ("" for none); a text without a press comes with SDLK_UNKNOWN and no modifiers.
std::vector<uint8_t> TranslateKeyPress(int keycode, int modifiers, const char* text);
