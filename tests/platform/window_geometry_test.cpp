// The window backend's pure parts: the letterbox, the pointer through it, and the
// translation of key presses into codes.
#include <gtest/gtest.h>
#if !defined(__EMSCRIPTEN__)
#include <SDL2/SDL.h>
#endif

#include <vector>

#include "platform/backend.h"
#include "platform/console.h"

namespace {

struct BoxCase {
    int windowW, windowH;
    Letterbox expected;
};

TEST(WindowGeometry, FitsTheLargestWholeFactorCentredOrReducesKeepingTheAspect) {
    const BoxCase cases[] = {
        {640, 480, {0, 0, 640, 480}},    {1280, 960, {0, 0, 1280, 960}},
        {1300, 1000, {10, 20, 1280, 960}}, {800, 480, {80, 0, 640, 480}},
        {1919, 1439, {319, 239, 1280, 960}}, {320, 480, {0, 120, 320, 240}},
        {640, 100, {253, 0, 133, 100}},  {1, 1, {0, 0, 1, 1}},
        {0, 0, {0, 0, 640, 480}},
    };
    for (const BoxCase& c : cases) {
        Letterbox box = FitLetterbox(c.windowW, c.windowH, 640, 480);
        EXPECT_EQ(box.x, c.expected.x) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(box.y, c.expected.y) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(box.w, c.expected.w) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(box.h, c.expected.h) << c.windowW << "x" << c.windowH;
    }
}

struct PointCase {
    int wx, wy, fx, fy;
};

TEST(WindowGeometry, MapsWindowPixelsThroughTheLetterboxClamped) {
    const Letterbox box{10, 20, 1280, 960};
    const PointCase cases[] = {
        {10, 20, 0, 0},     {11, 21, 0, 0},       {12, 22, 1, 1},
        {1289, 979, 639, 479}, {650, 500, 320, 240}, {0, 0, 0, 0},
        {5000, -30, 639, 0}, {-7, 3000, 0, 479},
    };
    for (const PointCase& c : cases) {
        int fx = -1, fy = -1;
        WindowToFramebuffer(box, 640, 480, c.wx, c.wy, fx, fy);
        EXPECT_EQ(fx, c.fx) << c.wx << "," << c.wy;
        EXPECT_EQ(fy, c.fy) << c.wx << "," << c.wy;
    }
}

#if defined(__EMSCRIPTEN__)
TEST(WindowGeometry, TranslatesKeyPressesIntoCodesNeedsSdl2SoNotInTheWebBuild) {
    GTEST_SKIP() << "the key table is SDL2's, whose headers the web build does not have";
}
#else
struct KeyPress {
    int keycode;
    int modifiers;
    std::vector<int> codes;
};

TEST(WindowGeometry, TranslatesKeyPressesIntoCodes) {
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
#endif

}  // namespace
