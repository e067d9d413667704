// test_names.h - readable names for the cases of parameterised tests.
#pragma once

#include <cctype>
#include <sstream>
#include <string>

// Free text as a test name: each run of letters and digits starts with a capital, anything
// else is dropped ("L against t" gives "LAgainstT").
inline std::string ReadableName(const std::string& text) {
    std::string name;
    bool wordStart = true;
    for (unsigned char c : text) {
        if (!std::isalnum(c)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
        wordStart = false;
    }
    return name;
}

// A number as a test name: "-0.5" gives "Minus0Point5", "-inf" gives "MinusInf".
inline std::string NumberName(double x) {
    std::ostringstream text;
    text << x;
    std::string words;
    for (char c : text.str()) {
        if (c == '-')
            words += " minus ";
        else if (c == '+')
            words += " plus ";
        else if (c == '.')
            words += " point ";
        else
            words += c;
    }
    return ReadableName(words);
}
