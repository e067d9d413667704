// tavolin_state.cpp - the toolkit's one state record and its rounding rule.
#include "tavolin_ui.h"

#include <cmath>

ToolkitState Tavolin;

// Back to the initial values, for tests.
void ResetToolkit() { Tavolin = ToolkitState{}; }

// Clamping before rounding keeps huge, infinite and NaN values defined. Compared directly, as
// std::fmin and std::fmax are calls into libm on every point drawn.
int16_t RoundToInt16(double value) {
    if (std::isnan(value)) return 0;
    const double clamped = value < -32768.0 ? -32768.0 : value > 32767.0 ? 32767.0 : value;
    return static_cast<int16_t>(std::nearbyint(clamped));
}
