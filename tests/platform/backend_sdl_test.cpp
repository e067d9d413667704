// The window backend's translation of key presses, with the text they typed, into codes.
#include <gtest/gtest.h>

// The web build has no window backend, and its SDL headers are not SDL2's.
#if defined(__EMSCRIPTEN__)
TEST(WindowBackend, TranslatesKeyPressesIntoCodesNeedsSdl2SoNotInTheWebBuild) {
    GTEST_SKIP() << "the key table is SDL2's, whose headers the web build does not have";
}
#else

#include <SDL2/SDL.h>

#include <vector>

#include "backends/backend_sdl.h"

namespace {

struct KeyPress {
    int keycode;
    int modifiers;
    const char* text;  // what text input gave for the press
    std::vector<int> codes;
};

TEST(WindowBackend, TranslatesKeyPressesIntoCodes) {
    const KeyPress cases[] = {
        {SDLK_RETURN, 0, "", {13}},
        {SDLK_KP_ENTER, KMOD_NUM, "", {13}},
        {SDLK_ESCAPE, 0, "", {27}},
        {SDLK_BACKSPACE, 0, "", {8}},
        {SDLK_TAB, 0, "", {9}},
        {SDLK_TAB, KMOD_LSHIFT, "", {0, 15}},
        {SDLK_F1, 0, "", {0, 59}},
        {SDLK_F10, KMOD_SHIFT, "", {0, 68}},
        {SDLK_F11, 0, "", {}},
        {SDLK_HOME, 0, "", {0, 71}},
        {SDLK_UP, 0, "", {0, 72}},
        {SDLK_PAGEUP, 0, "", {0, 73}},
        {SDLK_LEFT, 0, "", {0, 75}},
        {SDLK_RIGHT, 0, "", {0, 77}},
        {SDLK_END, 0, "", {0, 79}},
        {SDLK_DOWN, 0, "", {0, 80}},
        {SDLK_PAGEDOWN, 0, "", {0, 81}},
        {SDLK_INSERT, 0, "", {0, 82}},
        {SDLK_DELETE, KMOD_NUM, "", {0, 83}},
        {SDLK_KP_8, 0, "", {0, 72}},
        {SDLK_KP_0, 0, "", {0, 82}},
        {SDLK_KP_PERIOD, 0, "", {0, 83}},
        {SDLK_KP_8, KMOD_NUM, "8", {'8'}},
        {SDLK_q, KMOD_LALT, "q", {0, 16}},
        {SDLK_a, KMOD_RALT, "", {0, 30}},
        {SDLK_m, KMOD_ALT, "m", {0, 50}},
        {SDLK_z, KMOD_LALT | KMOD_SHIFT, "Z", {0, 44}},
        {SDLK_a, KMOD_LCTRL, "", {1}},
        {SDLK_z, KMOD_RCTRL, "", {26}},
        {SDLK_c, KMOD_CTRL | KMOD_SHIFT, "", {3}},
        {SDLK_a, 0, "a", {'a'}},
        {SDLK_a, KMOD_SHIFT, "A", {'A'}},
        {SDLK_1, KMOD_ALT, "1", {}},
        {SDLK_1, KMOD_LALT | KMOD_SHIFT, "!", {}},
        {SDLK_a, KMOD_LCTRL | KMOD_LALT, "a", {}},
        // Dead keys: the press of the dead key types nothing, Space then the composed character.
        {SDLK_UNKNOWN, 0, "", {}},
        {SDLK_SPACE, 0, "~", {'~'}},
        {SDLK_UNKNOWN, 0, "ab", {'a', 'b'}},
        {SDLK_e, 0, "\xc3\xa9", {}},
        // Right Alt as AltGr, the level-3 shift of German, French and Spanish keyboards.
        {SDLK_q, KMOD_RALT, "@", {'@'}},
        {SDLK_7, KMOD_RALT, "{", {'{'}},
        {SDLK_PLUS, KMOD_RALT, "~", {'~'}},
        {SDLK_0, KMOD_RALT | KMOD_SHIFT, "}", {'}'}},
        {SDLK_LESS, KMOD_RALT, "|", {'|'}},
        {SDLK_e, KMOD_RALT, "\xe2\x82\xac", {}},
        {SDLK_q, KMOD_MODE, "@", {'@'}},
        {SDLK_LEFT, KMOD_RALT, "", {0, 75}},
        // Right Alt as a plain Alt, as on a US keyboard: the key's own character is no key.
        {SDLK_q, KMOD_RALT, "q", {0, 16}},
        {SDLK_q, KMOD_RALT | KMOD_CAPS, "Q", {0, 16}},
        {SDLK_1, KMOD_RALT, "1", {}},
        {SDLK_q, KMOD_LALT | KMOD_RALT, "@", {0, 16}},
    };
    for (const KeyPress& c : cases) {
        const std::vector<uint8_t> codes = TranslateKeyPress(c.keycode, c.modifiers, c.text);
        const std::vector<int> got(codes.begin(), codes.end());
        EXPECT_EQ(got, c.codes) << SDL_GetKeyName(c.keycode) << " mod " << c.modifiers << " text "
                                << c.text;
    }
}

}  // namespace

#endif
