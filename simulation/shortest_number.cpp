// shortest_number.cpp - the fewest digits that read back as the same double: std::to_chars
// where the C++ library has it for double, else printf's correctly rounded digits, tried from
// one digit up.
#include "shortest_number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <version>

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
namespace {

// The digits of the fixed form of a number whose significant digits are digits (no point)
// and whose first digit stands for 10^exponent.
std::string FixedForm(const std::string& digits, int exponent) {
    const int count = static_cast<int>(digits.size());
    if (exponent >= count - 1)
        return digits + std::string(static_cast<size_t>(exponent - count + 1), '0');
    if (exponent >= 0) return digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The fewest significant digits whose correctly rounded value reads back as value; printf's
// scientific form of them against their fixed form. Not finite: as std::to_chars names it.
std::string ShortestNumberTextByPrintf(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char scientific[40];
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(scientific, sizeof scientific, "%.*e", precision, value);
        if (std::strtod(scientific, nullptr) == value) break;
    }
    const std::string text = scientific;
    const size_t sign = text[0] == '-' ? 1 : 0, e = text.find('e');
    std::string digits = text.substr(sign, e - sign);
    if (digits.size() > 1) digits.erase(1, 1);  // the point after the first digit
    const int exponent = std::atoi(text.c_str() + e + 1);
    const std::string fixed = text.substr(0, sign) + FixedForm(digits, exponent);
    return fixed.size() <= text.size() ? fixed : text;
}

#if defined(__cpp_lib_to_chars)

// std::to_chars's shortest form.
std::string ShortestNumberText(double value) {
    char digits[40];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

#else

// Without std::to_chars for double, printf and strtod give the same texts.
std::string ShortestNumberText(double value) { return ShortestNumberTextByPrintf(value); }

#endif
