// keys.h - internal to the platform: the one table of the keys that are more than the
// character they type, keyed by their PC scan code, with the names that the script player,
// the window's translation and the page's translation know them by (keys.cpp).
#pragma once

#include <cstdint>
#include <string>

// PC scan codes of the letters A to Z, which Alt+letter gives after a 0.
inline constexpr uint8_t LetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// A key of the table: a one-code key (Enter) gives its code, a special key (F1) 0 and its
// scan code.
struct TableKey {
    uint8_t code;          // the one code, or 0 for a special key
    uint8_t scan;          // the PC scan code of the key
    const char* name;      // its name in a script's key line
    const char* page;      // the browser's key text for it; null where its character says it
    uint16_t usage;        // the USB usage of its key (SDL's scan code); 0 where its text says it
    uint16_t keypadUsage;  // the keypad key that gives it with NumLock off, 0 for none
};

// The key of a script's key name ("Enter", "F3", "PgUp"), or null.
const TableKey* KeyNamed(const std::string& name);
// The key of a browser key text ("ArrowUp", "Home", "Enter"), or null.
const TableKey* KeyOfPageText(const std::string& text);
// The key whose USB usage is given, or whose keypad key it is while NumLock is off (the
// keypad's Enter is Enter either way), or null.
const TableKey* KeyOfUsage(int usage, bool numLock);
// The codes of a key of the table pressed, with or without Shift (Shift+Tab is the back
// tab): 1 or 2 of them in codes[].
int TableKeyCodes(const TableKey& key, bool shift, uint8_t codes[2]);
