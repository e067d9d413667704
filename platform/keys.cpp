// keys.cpp - the key table: every key that is more than its character, with its code or
// scan code and its names in scripts, in the browser and as a USB usage, which the window's
// SDL gives as its scan code.
#include "keys.h"

#include "platform.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

// Space is its character in the window and the page, and Shift+Tab is Tab with Shift there.
const TableKey tableKeys[] = {
    {KeyEscape, 1, "Esc", "Escape", 41, 0},
    {KeyBackspace, 14, "Backspace", "Backspace", 42, 0},
    {KeyTab, 15, "Tab", "Tab", 43, 0},
    {0, ScanShiftTab, "ShiftTab", nullptr, 0, 0},
    {KeyEnter, 28, "Enter", "Enter", 40, 88},
    {KeySpace, 57, "Space", nullptr, 0, 0},
    {0, ScanF1, "F1", "F1", 58, 0},
    {0, ScanF2, "F2", "F2", 59, 0},
    {0, ScanF3, "F3", "F3", 60, 0},
    {0, ScanF4, "F4", "F4", 61, 0},
    {0, ScanF5, "F5", "F5", 62, 0},
    {0, ScanF6, "F6", "F6", 63, 0},
    {0, ScanF7, "F7", "F7", 64, 0},
    {0, ScanF8, "F8", "F8", 65, 0},
    {0, ScanF9, "F9", "F9", 66, 0},
    {0, ScanF10, "F10", "F10", 67, 0},
    {0, ScanHome, "Home", "Home", 74, 95},
    {0, ScanUp, "Up", "ArrowUp", 82, 96},
    {0, ScanPgUp, "PgUp", "PageUp", 75, 97},
    {0, ScanLeft, "Left", "ArrowLeft", 80, 92},
    {0, ScanRight, "Right", "ArrowRight", 79, 94},
    {0, ScanEnd, "End", "End", 77, 89},
    {0, ScanDown, "Down", "ArrowDown", 81, 90},
    {0, ScanPgDn, "PgDn", "PageDown", 78, 91},
    {0, ScanIns, "Ins", "Insert", 73, 98},
    {0, ScanDel, "Del", "Delete", 76, 99},
};

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Names are matched exactly: "enter" is no key.
const TableKey* KeyNamed(const std::string& name) {
    for (const TableKey& key : tableKeys)
        if (name == key.name) return &key;
    return nullptr;
}

// The keypad's keys give the texts of the keys they stand for with NumLock off.
const TableKey* KeyOfPageText(const std::string& text) {
    for (const TableKey& key : tableKeys)
        if (key.page && text == key.page) return &key;
    return nullptr;
}

// With NumLock on the keypad's digits are characters, which the text gives.
const TableKey* KeyOfUsage(int usage, bool numLock) {
    for (const TableKey& key : tableKeys) {
        if (key.usage != 0 && usage == key.usage) return &key;
        if (key.keypadUsage != 0 && usage == key.keypadUsage && !(numLock && key.code == 0))
            return &key;
    }
    return nullptr;
}

// A special key's codes are 0 and its scan code.
int TableKeyCodes(const TableKey& key, bool shift, uint8_t codes[2]) {
    const TableKey& pressed = key.code == KeyTab && shift ? *KeyNamed("ShiftTab") : key;
    codes[0] = pressed.code;
    codes[1] = pressed.code != 0 ? 0 : pressed.scan;
    return pressed.code != 0 ? 1 : 2;
}
