// window_geometry.h - internal to the platform: where the picture sits in a window and which
// framebuffer pixel a window pixel shows (window_geometry.cpp); pure, so that it can be
// tested without a display.
#pragma once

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
