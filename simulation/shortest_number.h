// shortest_number.h - internal to the simulation: a number in the fewest digits that read
// back as the same double, for the saved run's parameter text.
#pragma once

#include <string>

// As std::to_chars gives it without a format: the shorter of the fixed and the scientific
// form ("0.1", "1e+21", "10000", "1.5e-05"), fixed when they are as long.
std::string ShortestNumberText(double value);
// The same by printf and strtod, for C++ libraries without std::to_chars for double (the web
// build's); it gives the same texts.
std::string ShortestNumberTextByPrintf(double value);
