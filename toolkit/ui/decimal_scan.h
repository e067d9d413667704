// decimal_scan.h - internal to the toolkit: the value of a number field's checked text.
#pragma once

#include <string>

// The value of a text that the field check accepted as a decimal number; false when it lies
// beyond the range of a double (a value too small to hold is 0).
bool DecimalValue(const std::string& text, double& value);
// The same by the C library's strtod, for C++ libraries without std::from_chars for double
// (the web build's); it gives the same results.
bool DecimalValueByStrtod(const std::string& text, double& value);
