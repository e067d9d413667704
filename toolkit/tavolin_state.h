// tavolin_state.h - the state of the Tavolin toolkit in one record: its settings, the
// viewport and scale tables, the input port, the mouse flag and the screen-line buffer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int TableSize = 20;        // viewports and scales are numbered 0 to 19
constexpr int ScreenLineCount = 25;  // lines of ScreenLines, numbered from 1
constexpr int MaxTextLength = 80;    // longer texts are cut

struct Viewport {
    int16_t x1;  // left pixel column
    int16_t y1;  // top pixel row
    int16_t x2;  // right pixel column
    int16_t y2;  // bottom pixel row
};

// The axes DrawAxes drew under a scale, so that they can be drawn again over erasures.
struct AxesRecord {
    bool drawn = false;  // false until drawn, after a refusal and when the scale is defined anew
    double xCross = 0;
    double yCross = 0;
    double xTicSize = 0;
    double yTicSize = 0;
};

struct Scale {
    double xMin;  // world x at the left edge
    double yMin;  // world y at the bottom edge
    double xMax;  // world x at the right edge
    double yMax;  // world y at the top edge
    AxesRecord axes{};  // the axes last drawn under this scale
};

// The input port's pixel rectangle, stored in the order y2, x1, y1, x2.
struct InputPortRect {
    int16_t y2;  // bottom row
    int16_t x1;  // left column
    int16_t y1;  // top row
    int16_t x2;  // right column
};

struct ToolkitState {
    // graphics start-up
    int16_t GraphicsDriver = 0;  // adapter class; 0 = detect
    int16_t GraphicsMode = 4;
    bool GraphicsActive = false;

    // text cells, blinking, fonts
    int16_t CellWidth = 8;       // pixels
    int16_t CellHeight = 20;     // pixels (the line pitch)
    int16_t BlinkPeriod = 1000;  // blink step = BlinkPeriod x 0.3 ms
    int16_t TextFont = 0;
    int16_t TextCharSize = 1;
    int16_t MenuFont = 0;
    int16_t MenuTextSize = 1;

    // colours
    int16_t TextColour = 15;
    int16_t TextBackColour = 0;
    int16_t FieldTextColour = 15;
    int16_t FieldBackColour = 15;
    int16_t ButtonHighlightColour = 7;
    int16_t ScreenBackColour = 1;
    int16_t ScreenTextColour = 15;
    int16_t ScreenFieldBackColour = 0;
    int16_t ScreenFieldTextColour = 15;
    int16_t BarColour = 1;
    int16_t BarTextColour = 15;
    int16_t BarEraseColour = 0;
    int16_t BackgroundColour = 8;

    // mouse
    bool MousePresent = false;

    // viewports, scales, input port
    std::array<Viewport, TableSize> viewports{};  // all zeros at start
    std::array<Scale, TableSize> scales{};        // all zeros at start
    int16_t CurrentViewport = 0;
    int16_t CurrentScale = 0;
    InputPortRect InputPort{};

    // the description lines that AddScreenLine parses, numbered 1 to 25 (index 0 unused)
    std::array<std::string, ScreenLineCount + 1> ScreenLines{};
};

extern ToolkitState Tavolin;

// Back to the initial values, for tests.
void ResetToolkit();

// A real as a 16-bit integer: nearest, halves to even; clamped to -32768..32767 first, NaN gives 0.
int16_t RoundToInt16(double value);
