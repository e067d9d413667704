// web_keys.cpp - a browser's key press as the PC's key codes: printable characters as
// themselves, the editing and function keys as 0 and a scan code, Alt+letter as 0 and the
// letter's scan code, Ctrl+letter as 1 to 26.
#include "backends/web_keys.h"

#include "keys.h"
#include "platform.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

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
    if (const TableKey* k = KeyOfPageText(key)) return TableKeyCodes(*k, shift, codes);
    if (key.size() != 1 || key[0] < 32 || key[0] > 126 || ctrl || alt) return 0;
    codes[0] = static_cast<uint8_t>(key[0]);
    return 1;
}
