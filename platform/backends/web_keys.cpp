// web_keys.cpp - a browser's key press as the PC's key codes: printable characters as
// themselves, the editing and function keys as 0 and a scan code, Alt+letter as 0 and the
// letter's scan code, Ctrl+letter as 1 to 26.
#include "backends/web_keys.h"

#include "input.h"
#include "platform.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

struct DomKey {
    const char* key;  // the event's key text
    uint8_t scan;
};

// The keys that give 0 and a scan code; the keypad's give these key texts with NumLock off.
const DomKey domSpecialKeys[] = {
    {"F1", ScanF1},       {"F2", ScanF2},          {"F3", ScanF3},
    {"F4", ScanF4},       {"F5", ScanF5},          {"F6", ScanF6},
    {"F7", ScanF7},       {"F8", ScanF8},          {"F9", ScanF9},
    {"F10", ScanF10},     {"Home", ScanHome},      {"ArrowUp", ScanUp},
    {"PageUp", ScanPgUp}, {"ArrowLeft", ScanLeft}, {"ArrowRight", ScanRight},
    {"End", ScanEnd},     {"ArrowDown", ScanDown}, {"PageDown", ScanPgDn},
    {"Insert", ScanIns},  {"Delete", ScanDel},
};

// The letter 0 to 25 of a key, or -1: the layout's letter as the key's text gives it, as the
// window takes it; where a modifier made the text another character (Alt on some systems),
// the letter of its "KeyA" ... "KeyZ" code.
int LetterOf(const std::string& key, const std::string& code) {
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') return key[0] - 'a';
    if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') return key[0] - 'A';
    if (code.size() != 4 || code.compare(0, 3, "Key") != 0 || code[3] < 'A' || code[3] > 'Z')
        return -1;
    return code[3] - 'A';
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The layout's letters S and E, as in the window.
DomSaveKey SaveKeyOf(const std::string& key, const std::string& code, int modifiers) {
    if ((modifiers & ~DomRepeat) != DomCtrl) return DomNoSave;
    const int letter = LetterOf(key, code);
    return letter == 'S' - 'A' ? DomSavePicture : letter == 'E' - 'A' ? DomSaveRun : DomNoSave;
}

// Ctrl or Alt alone make a command of a letter; with both, or with AltGraph, the key's text
// is a character of the layout. Meta belongs to the browser and the system.
int TranslateDomKey(const std::string& key, const std::string& code, int modifiers,
                    uint8_t codes[2]) {
    const bool shift = modifiers & DomShift, altGraph = modifiers & DomAltGraph;
    const bool ctrl = (modifiers & DomCtrl) && !altGraph, alt = (modifiers & DomAlt) && !altGraph;
    codes[0] = 0;
    if (modifiers & DomMeta) return 0;
    const int letter = LetterOf(key, code);
    if (alt && !ctrl && letter >= 0) {
        codes[1] = LetterScanCodes[letter];
        return 2;
    }
    if (ctrl && !alt && letter >= 0) {
        codes[0] = static_cast<uint8_t>(letter + 1);
        return 1;
    }
    if (key == "Tab" && shift) {
        codes[1] = ScanShiftTab;
        return 2;
    }
    for (const DomKey& k : domSpecialKeys)
        if (key == k.key) {
            codes[1] = k.scan;
            return 2;
        }
    int plain = 0;
    if (key == "Enter")
        plain = KeyEnter;
    else if (key == "Escape")
        plain = KeyEscape;
    else if (key == "Backspace")
        plain = KeyBackspace;
    else if (key == "Tab")
        plain = KeyTab;
    else if (key.size() == 1 && key[0] >= 32 && key[0] <= 126 && !ctrl && !alt)
        plain = key[0];
    codes[0] = static_cast<uint8_t>(plain);
    return plain != 0 ? 1 : 0;
}
