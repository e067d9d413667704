// screen.h - reading the drawn screen: a copy of the framebuffer and colour counts in a
// rectangle.
#pragma once

#include <cstdint>
#include <vector>

// A pixel rectangle of the screen, corners included.
struct PixelRect {
    int x1, y1, x2, y2;
};

// The whole framebuffer, one colour number per pixel, row by row.
std::vector<uint8_t> FramebufferCopy();

// How many pixels of the rectangle have the colour.
int CountColour(const PixelRect& r, int colour);

// How many pixels of the rectangle are not colour 0.
int CountLit(const PixelRect& r);
