// tavolin_state.cpp - the toolkit's one state record and its rounding rule.
#include "tavolin_ui.h"

#include <cmath>

ToolkitState Tavolin;

// Back to the initial values, for tests.
void ResetToolkit() { Tavolin = ToolkitState{}; }

// Clamping before rounding keeps huge, infinite and NaN values defined.
int16_t RoundToInt16(double value) {
    if (std::isnan(value)) return 0;
    const double clamped = std::fmin(std::fmax(value, -32768.0), 32767.0);
    return static_cast<int16_t>(std::nearbyint(clamped));
}
