// decimal_scan.cpp - the value of a checked decimal text, correctly rounded, independent of
// the locale: std::from_chars where the C++ library has it for double, else strtod.
#include "decimal_scan.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <version>

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// strtod reads the C locale's decimal point, which is the program's: it never sets another.
// A value beyond a double is infinite; one too small to hold comes back as a zero of either
// sign and is read as +0, as std::from_chars leaves it.
bool DecimalValueByStrtod(const std::string& text, double& value) {
    const double parsed = std::strtod(text.c_str(), nullptr);
    if (std::isinf(parsed)) return false;
    const size_t exponent = text.find_first_of("eE");
    const bool nonZeroDigits = text.find_first_of("123456789") < exponent;
    value = parsed == 0.0 && nonZeroDigits ? 0.0 : parsed;
    return true;
}

#if defined(__cpp_lib_to_chars)

// std::from_chars takes no '+'; out of range is beyond a double, or too small when the
// exponent is negative.
bool DecimalValue(const std::string& text, double& value) {
    const size_t from = text[0] == '+' ? 1 : 0;
    double parsed = 0.0;
    const auto result = std::from_chars(text.data() + from, text.data() + text.size(), parsed);
    if (result.ec == std::errc::result_out_of_range) {
        const bool tiny =
            text.find("e-") != std::string::npos || text.find("E-") != std::string::npos;
        if (!tiny) return false;
        parsed = 0.0;
    }
    value = parsed;
    return true;
}

#else

// Without std::from_chars for double, strtod gives the same values.
bool DecimalValue(const std::string& text, double& value) {
    return DecimalValueByStrtod(text, value);
}

#endif
