// font.h - internal to the platform: the surface's 8x8 bitmap font.
#pragma once

#include <cstdint>

// The eight rows of the glyph of a character code, top row first, bit 7 the leftmost pixel;
// codes outside 32-126 get a small box.
const uint8_t* FontGlyph(int code);
