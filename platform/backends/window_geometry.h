// window_geometry.h - internal to the platform: where the picture sits in a window and which
// framebuffer pixel a window pixel shows (window_geometry.cpp); pure, so that it can be
// tested without a display.
#pragma once

#include <cstdint>
#include <vector>

struct Letterbox {
    int x, y;  // top-left corner of the picture in the window's pixels
    int w, h;  // size of the picture
};
// A rectangle of framebuffer or window pixels.
struct PixelArea {
    int x, y;  // top-left corner
    int w, h;
    bool operator==(const PixelArea&) const = default;
};
inline constexpr int AreaGapRows = 8;  // unchanged rows that part two changed areas

// The areas where frame differs from shown (both width x height colour numbers), in row
// order: runs of changed rows, split where at least AreaGapRows rows between them are
// unchanged, each as wide as its changes reach. None when the frames are equal.
void ChangedAreas(const uint8_t* frame, const uint8_t* shown, int width, int height,
                  std::vector<PixelArea>& areas);
// The picture's place in a window: the largest whole-factor enlargement that fits, centred;
// a window smaller than the framebuffer gets an aspect-correct reduction.
Letterbox FitLetterbox(int windowW, int windowH, int frameW, int frameH);
// The window pixels, through the letterbox, that show the framebuffer area: the pixels whose
// framebuffer pixel (as WindowToFramebuffer gives it) lies in the area.
PixelArea AreaInWindow(const Letterbox& box, int frameW, int frameH, const PixelArea& area);
// A window pixel as a framebuffer pixel through the letterbox, clamped to the framebuffer.
void WindowToFramebuffer(const Letterbox& box, int frameW, int frameH, int wx, int wy, int& fx,
                         int& fy);

// Room that a window manager's frame takes around a window (title bar, borders), which the
// window cannot know before it is shown.
constexpr int FrameAllowanceWidth = 16;
constexpr int FrameAllowanceHeight = 48;
// The largest whole factor, 1 to maxScale, at which a frameW x frameH picture and the room of
// its window's frame fit the desktop's usable area; 1 when none does or the area is unknown.
int FittingScale(int usableW, int usableH, int frameW, int frameH, int maxScale);
