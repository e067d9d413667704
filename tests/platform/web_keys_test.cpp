// The web backend's key translation: the browser's key presses give the codes that the
// window gives for the same keys, and the same save keys.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "backends/web_keys.h"

namespace {

// One row is a browser key press with the codes it must give. The table of rows feeds a
// parameterized test, which passes key, code and modifiers to TranslateDomKey and compares what
// comes back with the last field. A second table and test below do the same for SaveKeyOf.
struct DomPress {
    const char* name;
    // UTF-8 text: a named key such as "Enter", or the character that the layout and Shift produce.
    const char* key;
    // The physical key, whatever the layout: with key "o" and code "KeyS" the layout types o where
    // a US keyboard has S.
    const char* code;
    // Dom flags joined with |, 0 for none; DomRepeat, a held key, travels among them.
    int modifiers;
    // In order: empty when the press gives nothing, one code for a character, or 0 and a second
    // code for an extended key, as {0, 72} for Up.
    std::vector<int> codes;
};

// The character decides before the physical key: Ctrl with "o" on KeyS gives 15, o being the 15th
// letter. Alt with a non-ASCII character falls back on the physical key, so KeyM still gives {0,
// 50}. Ctrl with Alt gives nothing unless DomAltGraph is also set; then the character itself
// arrives, 64 for "@".
const DomPress domPresses[] = {
    {"Enter", "Enter", "Enter", 0, {13}},
    {"KeypadEnter", "Enter", "NumpadEnter", 0, {13}},
    {"Escape", "Escape", "Escape", 0, {27}},
    {"Backspace", "Backspace", "Backspace", 0, {8}},
    {"Tab", "Tab", "Tab", 0, {9}},
    {"ShiftTab", "Tab", "Tab", DomShift, {0, 15}},
    {"F1", "F1", "F1", 0, {0, 59}},
    {"ShiftF10", "F10", "F10", DomShift, {0, 68}},
    {"F11IsLeftToTheBrowser", "F11", "F11", 0, {}},
    {"Home", "Home", "Home", 0, {0, 71}},
    {"Up", "ArrowUp", "ArrowUp", 0, {0, 72}},
    {"PageUp", "PageUp", "PageUp", 0, {0, 73}},
    {"Left", "ArrowLeft", "ArrowLeft", 0, {0, 75}},
    {"Right", "ArrowRight", "ArrowRight", 0, {0, 77}},
    {"End", "End", "End", 0, {0, 79}},
    {"Down", "ArrowDown", "ArrowDown", 0, {0, 80}},
    {"PageDown", "PageDown", "PageDown", 0, {0, 81}},
    {"Insert", "Insert", "Insert", 0, {0, 82}},
    {"Delete", "Delete", "Delete", 0, {0, 83}},
    {"KeypadUpWithoutNumLock", "ArrowUp", "Numpad8", 0, {0, 72}},
    {"KeypadInsertWithoutNumLock", "Insert", "Numpad0", 0, {0, 82}},
    {"KeypadDigitWithNumLock", "8", "Numpad8", 0, {56}},
    {"Letter", "a", "KeyA", 0, {97}},
    {"CapitalLetter", "A", "KeyA", DomShift, {65}},
    {"Space", " ", "Space", 0, {32}},
    {"Tilde", "~", "Backquote", DomShift, {126}},
    {"AltQ", "q", "KeyQ", DomAlt, {0, 16}},
    {"AltMOfAnotherLayout", "\xC2\xB5", "KeyM", DomAlt, {0, 50}},
    {"AltShiftZ", "Z", "KeyZ", DomAlt | DomShift, {0, 44}},
    {"CtrlA", "a", "KeyA", DomCtrl, {1}},
    {"CtrlZ", "z", "KeyZ", DomCtrl, {26}},
    {"CtrlShiftC", "C", "KeyC", DomCtrl | DomShift, {3}},
    {"AltDigitGivesNothing", "1", "Digit1", DomAlt, {}},
    {"CtrlAltLetterGivesNothing", "a", "KeyA", DomCtrl | DomAlt, {}},
    {"AltGraphCharacter", "@", "KeyQ", DomCtrl | DomAlt | DomAltGraph, {64}},
    {"MetaBelongsToTheSystem", "c", "KeyC", DomMeta, {}},
    {"ANonAsciiCharacter", "\xC3\xA9", "Digit2", 0, {}},
    {"DeadKey", "Dead", "BracketLeft", 0, {}},
    {"ShiftAlone", "Shift", "ShiftLeft", DomShift, {}},
    {"CtrlTakesTheLayoutsLetter", "o", "KeyS", DomCtrl, {15}},
    {"AltTakesTheLayoutsLetter", "o", "KeyS", DomAlt, {0, 24}},
    {"ARepeatedKeyTypesAgain", "a", "KeyA", DomRepeat, {97}},
};

// Names the case in the test list instead of its bytes.
void PrintTo(const DomPress& press, std::ostream* os) { *os << press.name; }

class WebKeysTest : public testing::TestWithParam<DomPress> {};

TEST_P(WebKeysTest, GivesTheWindowsCodes) {
    const DomPress& press = GetParam();
    // No row expects 99, so a place that is counted but not written shows up as a mismatch. Two
    // places are enough for the longest sequence.
    uint8_t codes[2] = {99, 99};
    const int count = TranslateDomKey(press.key, press.code, press.modifiers, codes);
    // Only the first count entries are compared, so a wrong count fails as well as a wrong code.
    EXPECT_EQ(std::vector<int>(codes, codes + count), press.codes);
}

INSTANTIATE_TEST_SUITE_P(Presses, WebKeysTest, testing::ValuesIn(domPresses),
                         [](const testing::TestParamInfo<DomPress>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

struct SaveCase {
    const char* name;
    const char* key;
    const char* code;
    int modifiers;
    DomSaveKey save;
};

// The character decides here too: "s" on KeySemicolon saves. Ctrl must be the only modifier held,
// since adding Shift or Alt gives DomNoSave, while DomRepeat changes nothing.
const SaveCase saveCases[] = {
    {"CtrlSSavesThePicture", "s", "KeyS", DomCtrl, DomSavePicture},
    {"CtrlESavesTheRun", "e", "KeyE", DomCtrl, DomSaveRun},
    {"AHeldCtrlSIsStillTheSaveKey", "s", "KeyS", DomCtrl | DomRepeat, DomSavePicture},
    {"TheLayoutsSOnAnotherKey", "s", "KeySemicolon", DomCtrl, DomSavePicture},
    {"ThePlainLetterIsTyped", "s", "KeyS", 0, DomNoSave},
    {"CtrlShiftSIsNoSave", "S", "KeyS", DomCtrl | DomShift, DomNoSave},
    {"CtrlAltSIsNoSave", "s", "KeyS", DomCtrl | DomAlt, DomNoSave},
    {"MetaSIsTheSystems", "s", "KeyS", DomMeta, DomNoSave},
    {"CtrlOtherLetterIsNoSave", "d", "KeyD", DomCtrl, DomNoSave},
};

// Names the case in the test list instead of its bytes.
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class WebSaveKeysTest : public testing::TestWithParam<SaveCase> {};

TEST_P(WebSaveKeysTest, AreTheWindowsSaveKeys) {
    const SaveCase& c = GetParam();
    EXPECT_EQ(SaveKeyOf(c.key, c.code, c.modifiers), c.save);
}

INSTANTIATE_TEST_SUITE_P(Presses, WebSaveKeysTest, testing::ValuesIn(saveCases),
                         [](const testing::TestParamInfo<SaveCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
