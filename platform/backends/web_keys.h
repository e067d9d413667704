// web_keys.h - internal to the platform: the web backend's translation of a browser's key
// press into the PC's key codes, pure so that the desktop build tests it too.
#pragma once

#include <cstdint>
#include <string>

// Modifier bits of a key press, from the browser event's shiftKey, ctrlKey, altKey, metaKey,
// its AltGraph state, and whether it repeats a held key.
enum DomModifier : int {
    DomShift = 1,
    DomCtrl = 2,
    DomAlt = 4,
    DomMeta = 8,
    DomAltGraph = 16,
    DomRepeat = 32,
};

// The save keys, which the backend handles itself as the window does.
enum DomSaveKey : int { DomNoSave, DomSavePicture, DomSaveRun };

// Codes of a key press given by the event's key and code texts ("a"/"KeyA", "ArrowUp"/
// "ArrowUp", "Home"/"Numpad7"): 0, 1 or 2 codes in codes[], as the window gives for the key.
// A held key's repeats give the same codes.
int TranslateDomKey(const std::string& key, const std::string& code, int modifiers,
                    uint8_t codes[2]);
// Ctrl with S saves the picture and with E the run, with no other modifier, held or not.
DomSaveKey SaveKeyOf(const std::string& key, const std::string& code, int modifiers);
