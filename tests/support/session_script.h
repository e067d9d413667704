// session_script.h - turns a sequence of bytes into an event script for a whole session of
// the program: keys, typed values, clicks on the menu bar, on text cells and anywhere, and
// waits. The soak test feeds it random bytes; the whole-program fuzz target feeds it its input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace session {

constexpr int ScreenWidth = 640;    // every adapter's framebuffer width
constexpr int DefaultHeight = 480;  // the default adapter's framebuffer height
constexpr int PortTop = 38;         // first pixel row of the input port under the menu strip

// Special keys that byte codes 0-31 stand for (those that are not Tab, Enter, Esc, Backspace).
inline const char* const SpecialKeys[] = {
    "Left", "Right", "Up", "Down", "Home", "End", "PgUp", "PgDn", "Ins", "Del", "ShiftTab",
    "F1",   "F2",    "F3", "F4",   "F5",   "F6",  "F7",   "F8",   "F9",  "F10",
};
constexpr int SpecialKeyCount = sizeof(SpecialKeys) / sizeof(SpecialKeys[0]);

// Values typed into a field at once: good numbers, codes in and out of range, numbers at the
// ends of the double range, texts that are not numbers and a text wider than any field.
inline const char* const TypedValues[] = {
    "0",      "1",     "2",      "3",      "4",    "5",     "-1",    "0.5",
    "2.5",    "1e308", "-1e308", "1e-308", "1e5",  "99999", "32767", "32768",
    "-32769", "nan",   "inf",    "abc",    "1.5x", "+",     "-",     ".",
    "1e",     "  ",    "0.0001", "100",    "-0",   "1e38",  "7",     "12345678901234567890",
};
constexpr int TypedValueCount = sizeof(TypedValues) / sizeof(TypedValues[0]);

// First byte of each kind of event; see ScriptFromBytes for what follows each.
enum EventByte : uint8_t {
    WaitByte = 0x7F,
    MenuClickBytes = 0x80,  // 0x80-0x8F
    CellClickBytes = 0x90,  // 0x90-0x9F
    AnyClickBytes = 0xA0,   // 0xA0-0xAF
    TypeBytes = 0xB0,       // 0xB0-0xCF
    AltKeyBytes = 0xD0,     // 0xD0-0xDF
    PressBytes = 0xE0,      // 0xE0-0xEF
    ReleaseBytes = 0xF0,    // 0xF0-0xF7
    MoveBytes = 0xF8,       // 0xF8-0xFF
};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Reads the byte at i and moves on; past the end it reads 0, so every input decodes.
inline uint8_t TakeByte(const uint8_t* data, size_t size, size_t& i) {
    return i < size ? data[i++] : 0;
}

// A pixel anywhere on a screen of the given height from two bytes.
inline std::string AnyPoint(const uint8_t* data, size_t size, size_t& i, int height) {
    const int x = TakeByte(data, size, i) * ScreenWidth / 256;
    const int y = TakeByte(data, size, i) * height / 256;
    return std::to_string(x) + " " + std::to_string(y);
}

// The middle of text cell (column 1-80, row 1-22) of the input port at the usual cell size,
// from two bytes; rows below a low screen's last pixel row click that row.
inline std::string CellPoint(const uint8_t* data, size_t size, size_t& i, int height) {
    const int column = TakeByte(data, size, i) % 80 + 1;
    const int row = TakeByte(data, size, i) % 22 + 1;
    const int y = PortTop + 20 * (row - 1) + 12;
    return std::to_string(8 * (column - 1) + 4) + " " + std::to_string(y < height ? y : height - 1);
}

// The centre of menu button 1-7 from the low bits (8 is the date box at the right edge);
// bit 3 moves the click to the strip's lower edge.
inline std::string MenuPoint(uint8_t b) {
    const int button = (b & 7) + 1;
    const int x = button < 8 ? 90 * button - 50 : ScreenWidth - 10;
    return std::to_string(x) + ((b & 8) ? " 21" : " 12");
}

// The script line of a key byte: printable characters as themselves, the usual control keys
// by name, other control codes as special keys.
inline std::string KeyLine(uint8_t b) {
    if (b == ' ') return "key Space";
    if (b > ' ' && b < 0x7F) return std::string("key ") + static_cast<char>(b);
    if (b == '\r' || b == '\n') return "key Enter";
    if (b == 0x1B) return "key Esc";
    if (b == '\t') return "key Tab";
    if (b == 0x08) return "key Backspace";
    return std::string("key ") + SpecialKeys[b % SpecialKeyCount];
}

// The script line that types one of TypedValues, chosen by the byte.
inline std::string TypeLine(uint8_t b) {
    return std::string("type ") + TypedValues[(b - TypeBytes) % TypedValueCount];
}

// The script line of Alt with the letter the byte chooses.
inline std::string AltKeyLine(uint8_t b) {
    return std::string("key Alt") + static_cast<char>('A' + b % 26);
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The script of a byte sequence for a screen of the given height, one line per event:
//   0x00-0x7E  a key (see KeyLine)               0x7F       wait (next byte x 40) ms
//   0x80-0x8F  click menu button 1-7 or the date box (see MenuPoint)
//   0x90-0x9F  click a text cell (column, row)   0xA0-0xAF  click anywhere (x, y)
//   0xB0-0xCF  type one of TypedValues           0xD0-0xDF  Alt + letter (next byte)
//   0xE0-0xEF  press anywhere   0xF0-0xF7  release anywhere   0xF8-0xFF  move anywhere
inline std::string ScriptFromBytes(const uint8_t* data, size_t size, int height = DefaultHeight) {
    std::string script;
    size_t i = 0;
    while (i < size) {
        const uint8_t b = TakeByte(data, size, i);
        std::string line;
        if (b < WaitByte)
            line = KeyLine(b);
        else if (b == WaitByte)
            line = "wait " + std::to_string(TakeByte(data, size, i) * 40);
        else if (b < CellClickBytes)
            line = "click " + MenuPoint(b);
        else if (b < AnyClickBytes)
            line = "click " + CellPoint(data, size, i, height);
        else if (b < TypeBytes)
            line = "click " + AnyPoint(data, size, i, height);
        else if (b < AltKeyBytes)
            line = TypeLine(b);
        else if (b < PressBytes)
            line = AltKeyLine(TakeByte(data, size, i));
        else if (b < ReleaseBytes)
            line = "press " + AnyPoint(data, size, i, height);
        else if (b < MoveBytes)
            line = "release " + AnyPoint(data, size, i, height);
        else
            line = "move " + AnyPoint(data, size, i, height);
        script += line + "\n";
    }
    return script;
}

}  // namespace session
