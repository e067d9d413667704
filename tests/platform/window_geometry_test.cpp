// The window geometry: the letterbox, and the pointer through it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "backends/window_geometry.h"

// An area as x,y wxh in failure messages.
void PrintTo(const PixelArea& a, std::ostream* out) {
    *out << a.x << "," << a.y << " " << a.w << "x" << a.h;
}

namespace {

struct BoxCase {
    int windowW, windowH;
    Letterbox expected;
};

TEST(WindowGeometry, FitsTheLargestWholeFactorCentredOrReducesKeepingTheAspect) {
    const BoxCase cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1280, 960, {0, 0, 1280, 960}},
        {1300, 1000, {10, 20, 1280, 960}},
        {800, 480, {80, 0, 640, 480}},
        {1919, 1439, {319, 239, 1280, 960}},
        {320, 480, {0, 120, 320, 240}},
        {640, 100, {253, 0, 133, 100}},
        {1, 1, {0, 0, 1, 1}},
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
        {10, 20, 0, 0},       {11, 21, 0, 0}, {12, 22, 1, 1},      {1289, 979, 639, 479},
        {650, 500, 320, 240}, {0, 0, 0, 0},   {5000, -30, 639, 0}, {-7, 3000, 0, 479},
    };
    for (const PointCase& c : cases) {
        int fx = -1, fy = -1;
        WindowToFramebuffer(box, 640, 480, c.wx, c.wy, fx, fy);
        EXPECT_EQ(fx, c.fx) << c.wx << "," << c.wy;
        EXPECT_EQ(fy, c.fy) << c.wx << "," << c.wy;
    }
}

// Two frames of 64 x 40 colour numbers, equal until a test changes one.
struct FramePair {
    static constexpr int W = 64, H = 40;
    std::vector<uint8_t> frame = std::vector<uint8_t>(W * H, 1),
                         shown = std::vector<uint8_t>(W * H, 1);
    void Change(int x, int y) { frame[y * W + x] = 9; }
    std::vector<PixelArea> Areas() {
        std::vector<PixelArea> areas{{1, 2, 3, 4}};  // what was there before is replaced
        ChangedAreas(frame.data(), shown.data(), W, H, areas);
        return areas;
    }
};

TEST(WindowGeometry, EqualFramesHaveNoChangedArea) {
    FramePair frames;
    EXPECT_TRUE(frames.Areas().empty());
}

// A blinking cursor cell is the only area: its own rows and columns, not the whole frame.
TEST(WindowGeometry, AChangedCellIsOneAreaOfItsOwnSize) {
    FramePair frames;
    for (int y = 10; y < 15; ++y)
        for (int x = 20; x < 28; ++x) frames.Change(x, y);
    EXPECT_EQ(frames.Areas(), (std::vector<PixelArea>{{20, 10, 8, 5}}));
}

// Rows with changes close together make one area as wide as all of them; a gap of
// AreaGapRows unchanged rows parts them; the first and last pixels of the frame count.
TEST(WindowGeometry, ChangesPartWhereEnoughRowsBetweenThemAreUnchanged) {
    FramePair frames;
    frames.Change(0, 0);
    frames.Change(30, 0 + AreaGapRows);  // AreaGapRows - 1 unchanged rows between: one area
    frames.Change(FramePair::W - 1, FramePair::H - 1);
    frames.Change(
        5, FramePair::H - 1 - AreaGapRows - 1);  // AreaGapRows unchanged rows before the last
    EXPECT_EQ(frames.Areas(), (std::vector<PixelArea>{{0, 0, 31, AreaGapRows + 1},
                                                      {5, FramePair::H - AreaGapRows - 2, 1, 1},
                                                      {FramePair::W - 1, FramePair::H - 1, 1, 1}}));
}

struct WindowAreaCase {
    const char* name;
    Letterbox box;
    PixelArea area, expected;
};

class WindowAreaTest : public ::testing::TestWithParam<WindowAreaCase> {};

// The window pixels of a framebuffer area are exactly those that show its pixels.
TEST_P(WindowAreaTest, CoversExactlyTheWindowPixelsThatShowTheArea) {
    const WindowAreaCase& c = GetParam();
    const PixelArea shown = AreaInWindow(c.box, 640, 480, c.area);
    EXPECT_EQ(shown, c.expected);
    for (int wx = c.box.x; wx < c.box.x + c.box.w; ++wx) {
        int fx = 0, fy = 0;
        WindowToFramebuffer(c.box, 640, 480, wx, c.box.y, fx, fy);
        const bool inArea = fx >= c.area.x && fx < c.area.x + c.area.w;
        const bool inShown = wx >= shown.x && wx < shown.x + shown.w;
        EXPECT_EQ(inArea, inShown) << "window column " << wx;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Letterboxes, WindowAreaTest,
    ::testing::Values(
        WindowAreaCase{"SameSize", {0, 0, 640, 480}, {20, 10, 8, 20}, {20, 10, 8, 20}},
        WindowAreaCase{"ScaleFourCentred", {10, 20, 2560, 1920}, {20, 10, 8, 20}, {90, 60, 32, 80}},
        WindowAreaCase{
            "WholeFrameAtScaleTwo", {0, 0, 1280, 960}, {0, 0, 640, 480}, {0, 0, 1280, 960}},
        WindowAreaCase{"Reduced", {0, 120, 320, 240}, {3, 3, 2, 2}, {2, 122, 1, 1}}),
    [](const ::testing::TestParamInfo<WindowAreaCase>& info) {
        return std::string(info.param.name);
    });

struct ScaleCase {
    int usableW, usableH, frameW, frameH, scale;
};

TEST(WindowGeometry, TheDefaultScaleLeavesRoomForTheWindowsFrame) {
    const ScaleCase cases[] = {
        {1600, 1000, 640, 480, 1},  // scale 2 is 960 rows high: with a title bar it runs off
        {1600, 968, 640, 480, 1},  {1920, 1080, 640, 480, 2}, {1920, 1040, 640, 480, 2},
        {1296, 1008, 640, 480, 2}, {1295, 1008, 640, 480, 1}, {1296, 1007, 640, 480, 1},
        {3840, 2160, 640, 480, 4}, {3840, 2160, 640, 200, 5}, {1920, 1080, 640, 350, 2},
        {8000, 8000, 640, 200, 8}, {600, 400, 640, 480, 1},   {0, 0, 640, 480, 1},
        {-5, 100, 640, 480, 1},    {1920, 1080, 0, 0, 1},
    };
    for (const ScaleCase& c : cases)
        EXPECT_EQ(FittingScale(c.usableW, c.usableH, c.frameW, c.frameH, 8), c.scale)
            << c.usableW << "x" << c.usableH << " for " << c.frameW << "x" << c.frameH;
}

}  // namespace
