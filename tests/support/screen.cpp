// screen.cpp - the framebuffer read through the surface.
#include "support/screen.h"

#include "platform.h"

std::vector<uint8_t> FramebufferCopy() {
    const uint8_t* p = SurfacePixels();
    // Takes the rows as lying end to end, one byte per pixel; later drawing does not change the
    // copy.
    return std::vector<uint8_t>(p, p + SurfaceWidth() * SurfaceHeight());
}

int CountColour(const PixelRect& r, int colour) {
    int n = 0;
    // Both bounds are inclusive, so equal corners test one pixel and reversed ones give 0.
    for (int y = r.y1; y <= r.y2; y++)
        for (int x = r.x1; x <= r.x2; x++) n += SurfacePixel(x, y) == colour;
    return n;
}

int CountLit(const PixelRect& r) {
    int n = 0;
    for (int y = r.y1; y <= r.y2; y++)
        for (int x = r.x1; x <= r.x2; x++) n += SurfacePixel(x, y) != 0;
    return n;
}
