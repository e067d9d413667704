// window_geometry.cpp - the picture's place in the window and the window pixel under the
// pointer as a framebuffer pixel.
#include "window_geometry.h"

#include <algorithm>

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Whole factors keep every framebuffer pixel the same size; degenerate sizes give the frame.
Letterbox FitLetterbox(int windowW, int windowH, int frameW, int frameH) {
    Letterbox box{0, 0, frameW, frameH};
    if (windowW <= 0 || windowH <= 0 || frameW <= 0 || frameH <= 0) return box;
    int factor = std::min(windowW / frameW, windowH / frameH);
    if (factor >= 1) {
        box.w = frameW * factor;
        box.h = frameH * factor;
    } else if (static_cast<long>(windowW) * frameH <= static_cast<long>(windowH) * frameW) {
        box.w = windowW;
        box.h = std::max(1, static_cast<int>(static_cast<long>(windowW) * frameH / frameW));
    } else {
        box.h = windowH;
        box.w = std::max(1, static_cast<int>(static_cast<long>(windowH) * frameW / frameH));
    }
    box.x = (windowW - box.w) / 2;
    box.y = (windowH - box.h) / 2;
    return box;
}

// Pixels left of or above the picture map to 0, not to a negative row.
void WindowToFramebuffer(const Letterbox& box, int frameW, int frameH, int wx, int wy, int& fx,
                         int& fy) {
    long x = box.w > 0 ? static_cast<long>(wx - box.x) * frameW / box.w : 0;
    long y = box.h > 0 ? static_cast<long>(wy - box.y) * frameH / box.h : 0;
    if (wx < box.x) x = 0;
    if (wy < box.y) y = 0;
    fx = static_cast<int>(std::clamp<long>(x, 0, frameW - 1));
    fy = static_cast<int>(std::clamp<long>(y, 0, frameH - 1));
}
