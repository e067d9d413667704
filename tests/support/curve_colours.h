// curve_colours.h - the colours in which the program draws its curves, as the tests expect
// them and as suites that draw pages without the shell set them.
#pragma once

#include <cstdint>

// Indexed 1 to 7: theta, omega, E, PE, KE, the phase curve, the pendulum (0 unused).
inline constexpr int16_t CurveColours[8] = {0, 10, 12, 15, 14, 13, 11, 15};
