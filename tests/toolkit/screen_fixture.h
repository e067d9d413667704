// screen_fixture.h - the shared toolkit fixture with what the tests of the menu bar, the
// input screens, the mouse and the pointer add: a screen with or without a mouse, one
// script step at a time, and colour counts.
#pragma once

#include <string>

#include "fixture.h"
#include "platform.h"

// What EndStatus gives when the call returned instead of ending the program.
constexpr int Returned = -1;

class ScreenTest : public ToolkitTest {
protected:
    // Starts the headless platform with the script and opens graphics at 640x480.
    void OpenScreen(const std::string& script, bool mouse = true) {
        Start(script, "vga", "1992-01-21", mouse);
        StartGraphics();
    }

    // Takes script lines as a waiting loop would, until one event has been played.
    static void Step() { PlatformWait(); }

    // The number of pixels of the colour in the screen rectangle, corners included.
    static int CountColour(int x1, int y1, int x2, int y2, int colour) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += SurfacePixel(x, y) == colour ? 1 : 0;
        return n;
    }
};
