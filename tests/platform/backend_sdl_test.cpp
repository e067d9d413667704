// The window backend's translation of key presses into codes.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "backend_sdl.h"

namespace {

struct KeyPress {
    int keycode;
    int modifiers;
    std::vector<int> codes;
};

TEST(WindowBackend, TranslatesKeyPressesIntoCodes) {
    const KeyPress cases[] = {
        {SDLK_RETURN, 0, {13}}, {SDLK_KP_ENTER, KMOD_NUM, {13}}, {SDLK_ESCAPE, 0, {27}},
        {SDLK_BACKSPACE, 0, {8}}, {SDLK_TAB, 0, {9}}, {SDLK_TAB, KMOD_LSHIFT, {0, 15}},
        {SDLK_F1, 0, {0, 59}}, {SDLK_F10, KMOD_SHIFT, {0, 68}}, {SDLK_F11, 0, {}},
        {SDLK_HOME, 0, {0, 71}}, {SDLK_UP, 0, {0, 72}}, {SDLK_PAGEUP, 0, {0, 73}},
        {SDLK_LEFT, 0, {0, 75}}, {SDLK_RIGHT, 0, {0, 77}}, {SDLK_END, 0, {0, 79}},
        {SDLK_DOWN, 0, {0, 80}}, {SDLK_PAGEDOWN, 0, {0, 81}}, {SDLK_INSERT, 0, {0, 82}},
        {SDLK_DELETE, KMOD_NUM, {0, 83}}, {SDLK_KP_8, 0, {0, 72}}, {SDLK_KP_0, 0, {0, 82}},
        {SDLK_KP_PERIOD, 0, {0, 83}}, {SDLK_KP_8, KMOD_NUM, {}},
        {SDLK_q, KMOD_LALT, {0, 16}}, {SDLK_a, KMOD_RALT, {0, 30}}, {SDLK_m, KMOD_ALT, {0, 50}},
        {SDLK_z, KMOD_LALT | KMOD_SHIFT, {0, 44}}, {SDLK_a, KMOD_LCTRL, {1}},
        {SDLK_z, KMOD_RCTRL, {26}}, {SDLK_c, KMOD_CTRL | KMOD_SHIFT, {3}},
        {SDLK_a, 0, {}}, {SDLK_a, KMOD_SHIFT, {}}, {SDLK_1, KMOD_ALT, {}},
        {SDLK_a, KMOD_LCTRL | KMOD_LALT, {}},
    };
    for (const KeyPress& c : cases) {
        uint8_t codes[2] = {99, 99};
        int count = TranslateKeyPress(c.keycode, c.modifiers, codes);
        std::vector<int> got(codes, codes + count);
        EXPECT_EQ(got, c.codes) << SDL_GetKeyName(c.keycode) << " mod " << c.modifiers;
    }
}

}  // namespace
