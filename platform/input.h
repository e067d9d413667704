// input.h - internal to the platform: what the backends and the script feed into the key
// buffer and the pointer (input.cpp).
#pragma once

#include <cstdint>

// PC scan codes of the letters A to Z, which Alt+letter gives after a 0.
inline constexpr uint8_t LetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Buffers one key: one code, or 0 and a scan code; a key that does not fit is dropped whole.
void PushKeyCodes(const uint8_t* codes, int count);
// Pointer position in framebuffer pixels (clamped) and the button bits.
void SetPointer(int x, int y);
void SetButtons(int bits);
int PointerButtons();
// Back to no keys, pointer at (0, 0), no buttons, driver count 0.
void ResetInput();
