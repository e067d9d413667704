// The window geometry: the letterbox, and the pointer through it.
#include <gtest/gtest.h>

#include "window_geometry.h"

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

}  // namespace
