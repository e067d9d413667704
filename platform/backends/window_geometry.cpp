// window_geometry.cpp - the picture's place in the window and the window pixel under the
// pointer as a framebuffer pixel.
#include "backends/window_geometry.h"

#include <algorithm>
#include <cstring>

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

// Rows are compared whole first: most are equal, and memcmp is the fastest test of that.
void ChangedAreas(const uint8_t* frame, const uint8_t* shown, int width, int height,
                  std::vector<PixelArea>& areas) {
    areas.clear();
    const size_t rowBytes = static_cast<size_t>(width);
    int left = 0, right = 0, top = -1, last = -1;  // the area being gathered, rows top..last
    for (int y = 0; y < height; ++y) {
        const uint8_t* a = frame + y * rowBytes;
        const uint8_t* b = shown + y * rowBytes;
        if (std::memcmp(a, b, rowBytes) == 0) continue;
        int x1 = 0, x2 = width - 1;
        while (a[x1] == b[x1]) ++x1;
        while (a[x2] == b[x2]) --x2;
        if (top >= 0 && y - last > AreaGapRows) {
            areas.push_back({left, top, right - left + 1, last - top + 1});
            top = -1;
        }
        if (top < 0) {
            top = y;
            left = x1;
            right = x2;
        }
        left = std::min(left, x1);
        right = std::max(right, x2);
        last = y;
    }
    if (top >= 0) areas.push_back({left, top, right - left + 1, last - top + 1});
}

// Window pixel t of the box shows framebuffer pixel t * frame / box, rounded down, so the
// first that shows framebuffer pixel f is f * box / frame rounded up.
PixelArea AreaInWindow(const Letterbox& box, int frameW, int frameH, const PixelArea& area) {
    auto first = [](int f, int boxSize, int frameSize) {
        return static_cast<int>((static_cast<long>(f) * boxSize + frameSize - 1) / frameSize);
    };
    const int x1 = first(area.x, box.w, frameW), x2 = first(area.x + area.w, box.w, frameW);
    const int y1 = first(area.y, box.h, frameH), y2 = first(area.y + area.h, box.h, frameH);
    return {box.x + x1, box.y + y1, x2 - x1, y2 - y1};
}

// The frame's room is taken off the usable area once, whatever the factor.
int FittingScale(int usableW, int usableH, int frameW, int frameH, int maxScale) {
    if (frameW <= 0 || frameH <= 0) return 1;
    const int factor = std::min((usableW - FrameAllowanceWidth) / frameW,
                                (usableH - FrameAllowanceHeight) / frameH);
    return std::clamp(factor, 1, maxScale);
}
