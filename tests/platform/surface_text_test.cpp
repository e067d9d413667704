// Tests of the surface's text: glyphs, anchors, the vertical direction, sizes and clipping.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform.h"
#include "tests/platform/surface_fixture.h"

namespace {

// The framebuffer after drawing the text anchored left/top at a screen corner.
std::vector<uint8_t> DrawnAtCorner(int x, int y, const std::string& text, int direction, int size) {
    // The reset comes first because clearing covers only the current area. Font and anchor are
    // then set explicitly, so the frame does not depend on what the caller had set before.
    ResetDrawingState();
    ClearDrawingArea();
    SetTextFont(0, direction, size);
    SetTextAnchor(AnchorLeft, AnchorTop);
    DrawTextAt(x, y, text);
    return FramebufferCopy();
}

// Several tests draw straight after SetUp and rely on the defaults: horizontal text of size 1 in
// colour 15, with its left top corner at the given point.
class SurfaceTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlatform();
        ResetSurface();
        OpenOn("vga");
    }
    void TearDown() override {
        ResetSurface();
        ResetPlatform();
    }
};

TEST_F(SurfaceTextTest, GlyphsOfTheFont) {
    struct Case {
        const char* text;
        std::string art;
    };
    const Case cases[] = {
        {"A", Rows({"..FFF...", ".F...F..", ".F...F..", ".FFFFF..", ".F...F..", ".F...F..",
                    ".F...F..", "........"})},
        {"g", Rows({"........", "........", "..FFFF..", ".F...F..", ".F...F..", "..FFFF..",
                    ".....F..", "..FFF..."})},
        {"1", Rows({"...F....", "..FF....", "...F....", "...F....", "...F....", "...F....",
                    "..FFF...", "........"})},
        {" ", Rows({"........", "........", "........", "........", "........", "........",
                    "........", "........"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Text leaves the pixels between its strokes alone, so the previous glyph would show
        // through if it were not cleared.
        ClearDrawingArea();
        DrawTextAt(0, 0, c.text);
        EXPECT_EQ(Art(0, 0, 8, 8), c.art);
    }
}

TEST_F(SurfaceTextTest, EveryPrintableCodeHasItsOwnGlyph) {
    std::vector<std::vector<uint8_t>> seen;
    // Starts at 33 because the space, 32, is blank and would fail the check for a lit pixel.
    for (int code = 33; code <= 126; ++code) {
        ClearDrawingArea();
        DrawTextAt(0, 0, std::string(1, static_cast<char>(code)));
        std::vector<uint8_t> cell;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) cell.push_back(static_cast<uint8_t>(SurfacePixel(x, y)));
        EXPECT_NE(std::count(cell.begin(), cell.end(), 15), 0) << code;
        // Compares the glyph with all earlier ones. Index i in seen belongs to code 33 + i, which
        // the message uses to name the twin.
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_NE(seen[i], cell) << code << " looks like " << 33 + i;
        seen.push_back(cell);
    }
}

TEST_F(SurfaceTextTest, CodesWithoutAGlyphDrawASmallBox) {
    const std::string box = Rows({"........", ".FFFFF..", ".F...F..", ".F...F..", ".F...F..",
                                  ".FFFFF..", "........", "........"});
    // Codes 200 and 255 become negative where char is signed, for example 200 turns into -56, so a
    // glyph lookup must not use the char directly as an index.
    for (int code : {1, 31, 127, 200, 255}) {
        ClearDrawingArea();
        DrawTextAt(0, 0, std::string(1, static_cast<char>(code)));
        EXPECT_EQ(Art(0, 0, 8, 8), box) << code;
    }
}

TEST_F(SurfaceTextTest, TextUsesTheDrawingColourWithoutBackground) {
    SetFill(1, 4);
    FillBox(0, 0, 15, 7);
    // Colour 10 appears as A in the art, which prints colours as hexadecimal digits.
    SetDrawColour(10);
    DrawTextAt(0, 0, "-");
    EXPECT_EQ(Art(0, 2, 9, 3), Rows({"444444444", "4AAAAA444", "444444444"}));
}

// The anchor point is a pixel boundary: left/top start the box at it, right/bottom end it just
// before it, centre starts it half the box (integer division) before it.
TEST_F(SurfaceTextTest, AllNineAnchorsInBothDirections) {
    struct Case {
        int direction, horizontal, vertical;
        // Worked out by hand from the box size. For horizontal text, centre gives 100 - 16 / 2 =
        // 92 and right gives 100 - 16 = 84, so the last column of the box is 99.
        int left, top;  // the box corner for the point (100, 100)
    };
    // "AB" is 16 x 8 pixels horizontally, 8 x 16 vertically.
    const Case cases[] = {
        {0, AnchorLeft, AnchorTop, 100, 100},    {0, AnchorCentre, AnchorTop, 92, 100},
        {0, AnchorRight, AnchorTop, 84, 100},    {0, AnchorLeft, AnchorCentre, 100, 96},
        {0, AnchorCentre, AnchorCentre, 92, 96}, {0, AnchorRight, AnchorCentre, 84, 96},
        {0, AnchorLeft, AnchorBottom, 100, 92},  {0, AnchorCentre, AnchorBottom, 92, 92},
        {0, AnchorRight, AnchorBottom, 84, 92},  {1, AnchorLeft, AnchorTop, 100, 100},
        {1, AnchorCentre, AnchorTop, 96, 100},   {1, AnchorRight, AnchorTop, 92, 100},
        {1, AnchorLeft, AnchorCentre, 100, 92},  {1, AnchorCentre, AnchorCentre, 96, 92},
        {1, AnchorRight, AnchorCentre, 92, 92},  {1, AnchorLeft, AnchorBottom, 100, 84},
        {1, AnchorCentre, AnchorBottom, 96, 84}, {1, AnchorRight, AnchorBottom, 92, 84},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + " " + std::to_string(c.horizontal) + " " +
                     std::to_string(c.vertical));
        // The expected frame uses the left top anchor at the computed corner, so the other anchors
        // are checked against that one, over the whole screen.
        std::vector<uint8_t> expected = DrawnAtCorner(c.left, c.top, "AB", c.direction, 1);
        ResetDrawingState();
        ClearDrawingArea();
        SetTextFont(0, c.direction, 1);
        SetTextAnchor(c.horizontal, c.vertical);
        DrawTextAt(100, 100, "AB");
        EXPECT_EQ(FramebufferCopy(), expected);
    }
}

TEST_F(SurfaceTextTest, AnchorsAreRelativeToTheDrawingArea) {
    // The area's origin (40, 50) plus the point (10, 10) is (50, 60). Centring the 16 by 8 box
    // then takes off 8 and 4.
    std::vector<uint8_t> expected = DrawnAtCorner(50 - 8, 60 - 4, "AB", 0, 1);
    ResetDrawingState();
    ClearDrawingArea();
    SetDrawingArea(40, 50, 200, 200, false);
    SetTextAnchor(AnchorCentre, AnchorCentre);
    DrawTextAt(10, 10, "AB");
    EXPECT_EQ(FramebufferCopy(), expected);
}

// A font pixel at column c and row r moves to column r and row 7 - c. The stem of the L in column
// 1 becomes row 6, and its foot in row 6 becomes column 6, rising from there.
TEST_F(SurfaceTextTest, VerticalTextIsTurnedCounterClockwiseAndReadsUpwards) {
    SetTextFont(0, TextVertical, 1);
    DrawTextAt(0, 0, "L");
    EXPECT_EQ(Art(0, 0, 8, 8), Rows({"........", "........", "......F.", "......F.", "......F.",
                                     "......F.", "FFFFFFF.", "........"}));
    // The first character sits at the bottom of the box.
    std::vector<uint8_t> pair = DrawnAtCorner(0, 0, "AB", TextVertical, 1);
    std::vector<uint8_t> a = DrawnAtCorner(0, 8, "A", TextVertical, 1);
    std::vector<uint8_t> b = DrawnAtCorner(0, 0, "B", TextVertical, 1);
    // The two character cells do not overlap, so combining the frames with OR gives both letters
    // without mixing colours.
    for (size_t i = 0; i < a.size(); ++i) a[i] |= b[i];
    EXPECT_EQ(pair, a);
}

TEST_F(SurfaceTextTest, SizeScalesEachFontPixelToABlock) {
    struct Case {
        int size, scale;
    };
    // The scale is held between 1 and 10: 0 and -4 draw like 1, and 11 and INT_MAX draw like 10.
    const Case cases[] = {{2, 2}, {3, 3}, {0, 1}, {-4, 1}, {10, 10}, {11, 10}, {INT_MAX, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        for (int direction : {0, 1}) {
            std::vector<uint8_t> small = DrawnAtCorner(0, 0, "Rg", direction, 1);
            std::vector<uint8_t> big = DrawnAtCorner(0, 0, "Rg", direction, c.size);
            int w = (direction == 0 ? 16 : 8) * c.scale, h = (direction == 0 ? 8 : 16) * c.scale;
            // Goes one block past the text on the right and below, to show that nothing is lit
            // there. Even at scale 10 this is at most 170 pixels, well within the frame.
            for (int y = 0; y < h + c.scale; ++y)
                for (int x = 0; x < w + c.scale; ++x) {
                    // Integer division finds the font pixel behind each block: at scale 3, columns
                    // 6 to 8 all come from column 2.
                    uint8_t want = (x < w && y < h) ? small[(y / c.scale) * 640 + x / c.scale] : 0;
                    ASSERT_EQ(big[y * 640 + x], want) << direction << ": " << x << "," << y;
                }
        }
    }
}

TEST_F(SurfaceTextTest, TextIsClippedToTheArea) {
    SetDrawingArea(10, 10, 13, 13, true);
    // The text starts at screen column 8, so the left leg of the A in glyph column 1 falls on 9
    // and is cut, while the right leg in column 5 lands on 13, the last column inside.
    DrawTextAt(-2, -2, "A");  // glyph rows 2..5, columns 2..5 fall inside
    EXPECT_EQ(Art(9, 9, 6, 6), Rows({"......", "....F.", ".FFFF.", "....F.", "....F.", "......"}));
}

TEST_F(SurfaceTextTest, LongAndFarAwayTextsAreSafe) {
    // At size 10 this text is 200000 * 80 = 16000000 pixels long, so adding its length to a start
    // near INT_MAX exceeds an int. The loop checks no pixels: it has to finish without a fault.
    std::string longText(200000, 'W');
    SetDrawingArea(0, 0, 639, 479, false);
    const int xs[] = {INT_MIN, -1000000, -5, 300, INT_MAX};
    for (int direction : {0, 1})
        for (int h = 0; h <= 2; ++h)
            for (int x : xs) {
                SetTextFont(0, direction, 10);
                SetTextAnchor(h, h);
                DrawTextAt(x, x, longText);
                DrawTextAt(x, 0, "");
            }
    ClearDrawingArea();
    SetTextFont(0, TextHorizontal, 1);
    SetTextAnchor(AnchorLeft, AnchorTop);
    // Moves the text left by 1599920 pixels, so character 199990 starts at column 0 and the last
    // ten fill columns 0 to 79. Skipping the hidden characters must not shift the visible ones.
    DrawTextAt(-8 * 199990, 0, longText);  // only the last ten characters are on screen
    for (int x = 0; x < 640; ++x) {
        bool lit = false;
        for (int y = 0; y < 8; ++y) lit |= SurfacePixel(x, y) != 0;
        EXPECT_EQ(lit, x < 80 && x % 8 >= 1 && x % 8 <= 5) << x;  // W spans columns 1-5
    }
}

}  // namespace
