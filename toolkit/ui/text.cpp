// text.cpp - the text routines: numbers as text, upper case, first character.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tavolin_ui.h"

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// True when the text has a digit other than 0, i.e. the rounded value is not zero.
static bool HasNonZeroDigit(const std::string& text) {
    return text.find_first_of("123456789") != std::string::npos;
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Fixed-point text padded on the left to width; a value that rounds to zero has no minus sign.
// A value that is not finite is no number to show: it reads "?".
std::string NumStr(double x, int width, int decimals) {
    std::string text = "?";
    if (std::isfinite(x)) {
        const int places = std::clamp(decimals, 0, MaxTextLength);
        const int length = std::snprintf(nullptr, 0, "%.*f", places, x);
        text.assign(static_cast<size_t>(length) + 1, '\0');
        std::snprintf(text.data(), text.size(), "%.*f", places, x);
        text.resize(static_cast<size_t>(length));
        if (text[0] == '-' && !HasNonZeroDigit(text)) text.erase(0, 1);
    }
    const size_t minimum = static_cast<size_t>(std::clamp(width, 0, MaxTextLength));
    if (text.size() < minimum) text.insert(0, minimum - text.size(), ' ');
    return text.substr(0, MaxTextLength);
}

// Capitals for a-z, every other character unchanged; at most 80 characters.
void UpperCaseText(std::string& text) {
    std::string upper;
    for (size_t i = 0; i < text.size() && upper.size() < MaxTextLength; ++i) {
        const char c = FirstChar(text.substr(i, 1));
        upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    text = upper;
}

// The first character; an empty text gives the NUL character.
char FirstChar(const std::string& text) { return text.empty() ? '\0' : text[0]; }
