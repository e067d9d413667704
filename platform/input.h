// input.h - internal to the platform: what the backends and the script feed into the key
// buffer and the pointer (input.cpp).
#pragma once

#include <cstdint>

// Buffers one key: one code, or 0 and a scan code; a key that does not fit is dropped whole.
void PushKeyCodes(const uint8_t* codes, int count);
// Pointer position in framebuffer pixels (clamped) and the button bits.
void SetPointer(int x, int y);
void SetButtons(int bits);
int PointerButtons();
// Back to no keys, pointer at (0, 0), no buttons, driver count 0.
void ResetInput();
