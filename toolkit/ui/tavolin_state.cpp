// tavolin_state.cpp - the ui half's one state record, its setters and its rounding rule.
#include "tavolin_ui.h"

#include <cmath>

static constexpr int16_t LowResCellHeight = 9;
static constexpr int16_t EgaCellHeight = 15;  // a page of 20 lines fits 350 rows
static constexpr int16_t LowResBlinkPeriod = 500;

ToolkitState Tavolin;

// Back to the initial values, for tests.
void ResetToolkit() { Tavolin = ToolkitState{}; }

void SetBackgroundColour(int colour) { Tavolin.BackgroundColour = static_cast<int16_t>(colour); }

// Shorter text lines and a faster blink on small screens; a black ground on two-colour ones.
// The EGA keeps its blink but not the 20-pixel lines, which would push the last lines of a
// full page below its 350 rows.
void AdaptToAdapter(int adapter) {
    const bool twoColour = adapter == AdapterCGA || adapter == AdapterMCGA;
    if (twoColour) {
        Tavolin.BackgroundColour = 0;
        Tavolin.BarColour = 0;
    }
    if (twoColour || adapter == AdapterEGA64) {
        Tavolin.CellHeight = LowResCellHeight;
        Tavolin.BlinkPeriod = LowResBlinkPeriod;
    }
    if (adapter == AdapterEGA) Tavolin.CellHeight = EgaCellHeight;
}

void SetInputPortReader(InputPortRect (*reader)()) { Tavolin.InputPortReader = reader; }

InputPortRect InputPortRectangle() {
    return Tavolin.InputPortReader ? Tavolin.InputPortReader() : InputPortRect{};
}

// Clamping before rounding keeps huge, infinite and NaN values defined. Compared directly, as
// std::fmin and std::fmax are calls into libm on every point drawn; rounded the same way, as
// std::nearbyint is one too: adding and taking away 1.5 * 2^52 leaves the nearest integer,
// halves to even, of any value this small (the program keeps the default rounding mode).
int16_t RoundToInt16(double value) {
    if (std::isnan(value)) return 0;
    const double clamped = value < -32768.0 ? -32768.0 : value > 32767.0 ? 32767.0 : value;
    constexpr double RoundingShift = 6755399441055744.0;
    return static_cast<int16_t>((clamped + RoundingShift) - RoundingShift);
}
