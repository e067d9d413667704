// Viewports: pixel rectangles from normalised bounds, number and bounds errors, painting,
// selection with clipping and labels on each side.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "tests/toolkit/fixture.h"

namespace {

using ViewportTest = ToolkitTest;

// Bounds are fractions of the screen with y growing upward, while the expected pixels grow
// downward, so yTop yields y1 and yBottom yields y2. For viewport 1, x1 is 0.06 * 639 = 38.34,
// stored as 38, and y1 is (1 - 0.93) * 479 = 33.53, stored as 34.
struct RectCase {
    int vNum;
    double xLeft, xRight, yBottom, yTop;
    int x1, y1, x2, y2;
};

// Viewport 0 of the start-up and the seven graph viewports, on a 640 x 480 screen.
const RectCase rectCases[] = {
    {0, 0.1, 0.9, 0.1, 0.9, 64, 48, 575, 431},
    {1, 0.06, 1.0, 0.65, 0.93, 38, 34, 639, 168},
    {2, 0.06, 1.0, 0.35, 0.6, 38, 192, 639, 311},
    {3, 0.06, 1.0, 0.05, 0.3, 38, 335, 639, 455},
    {4, 0.1, 0.75, 0.1, 0.68, 64, 153, 479, 431},
    {5, 0.8, 1.0, 0.1, 0.68, 511, 153, 639, 431},
    {6, 0.1, 0.75, 0.73, 0.93, 64, 34, 479, 129},
    {7, 0.8, 1.0, 0.73, 0.93, 511, 34, 639, 129},
    {19, 0, 1, 0, 1, 0, 0, 639, 479},  // the last number; 0 and 1 give the last column and row
    {8, 1, 0, 1, 0, 639, 479, 0, 0},   // reversed bounds are stored as computed
    {9, -1e9, 1e9, -1e9, 1e9, -32768, -32768, 32767, 32767},  // clamped to 16 bits
};

TEST_F(ViewportTest, PixelRectanglesAt640x480) {
    Open();
    for (const RectCase& c : rectCases) {
        MakeViewport(c.vNum, c.xLeft, c.xRight, c.yBottom, c.yTop);
        const Viewport& v = TavolinPlot.viewports[c.vNum];
        EXPECT_EQ(v.x1, c.x1) << c.vNum;
        EXPECT_EQ(v.y1, c.y1) << c.vNum;
        EXPECT_EQ(v.x2, c.x2) << c.vNum;
        EXPECT_EQ(v.y2, c.y2) << c.vNum;
    }
    EXPECT_EQ(TavolinPlot.CurrentViewport, 0);  // defining never selects
    EXPECT_EQ(CountLit({0, 0, 639, 479}), 0);
}

// The row is (1 - 0.5) * 349 = 174.5, an exact tie; rounding half up would give 175.
TEST_F(ViewportTest, HalfWayRowRoundsToEven) {
    Open("", "ega");  // MaxPixelY 349
    MakeViewport(1, 0, 1, 0.5, 1);
    EXPECT_EQ(TavolinPlot.viewports[1].y2, 174);  // 174.5
    // The same tie reached through yTop, so a viewport in the lower half starts on the row where
    // one in the upper half ends.
    MakeViewport(2, 0, 1, 0, 0.5);
    EXPECT_EQ(TavolinPlot.viewports[2].y1, 174);
}

// Converting NaN to an integer is undefined in C++, so the result has to be settled before the
// conversion; this pins it to 0.
TEST_F(ViewportTest, NaNBoundsStayDefined) {
    Open();
    MakeViewport(1, std::nan(""), 1, 0, 1);
    EXPECT_EQ(TavolinPlot.viewports[1].x1, 0);
}

// A plain function pointer holds each call, which works only while the lambdas in the table
// capture nothing.
struct ErrorCase {
    const char* what;
    void (*call)();
    const char* message;
};

// The bounds message pads the number to two characters, hence two blanks before 3. Number 25
// appears with equal bounds and with good ones, which pins the order of the checks: bounds are
// tested before the number.
const ErrorCase errorCases[] = {
    {"bounds x", [] { MakeViewport(3, 0.5, 0.5, 0, 1); },
     "Error in definition of bounds of viewport  3"},
    {"bounds y", [] { MakeViewport(12, 0, 1, 0.2, 0.2); },
     "Error in definition of bounds of viewport 12"},
    {"bounds first", [] { MakeViewport(25, 0, 0, 0, 1); },
     "Error in definition of bounds of viewport 25"},
    {"number 20", [] { MakeViewport(20, 0, 1, 0, 1); },
     "Error in viewport number 20.  vNum must be less than 20."},
    {"number 25", [] { MakeViewport(25, 0, 1, 0, 1); },
     "Error in viewport number 25.  vNum must be less than 20."},
    {"negative", [] { MakeViewport(-1, 0, 1, 0, 1); },
     "Error in viewport number -1.  vNum must be from 0 to 19."},
    {"huge", [] { MakeViewport(INT_MAX, 0, 1, 0, 1); },
     "Error in viewport number 2147483647.  vNum must be less than 20."},
    {"paint", [] { PaintViewport(20); },
     "Error in viewport number 20.  vNum must be less than 20."},
    {"paint negative", [] { PaintViewport(-7); },
     "Error in viewport number -7.  vNum must be from 0 to 19."},
    {"use", [] { UseViewport(99); }, "Error in viewport number 99.  vNum must be less than 20."},
    {"use negative", [] { UseViewport(INT_MIN); },
     "Error in viewport number -2147483648.  vNum must be from 0 to 19."},
};

TEST_F(ViewportTest, BadDefinitionsAndNumbersAreFatal) {
    for (const ErrorCase& c : errorCases) {
        // The previous case ended the program through its fatal error, so each case starts again
        // from fresh state.
        ResetPlatform();
        ResetToolkit();
        ResetPlot();
        Open("key Enter\n");
        // A selection other than the default 0 lets the last check notice both a reset and a
        // switch to the refused number.
        TavolinPlot.CurrentViewport = 4;
        // Plain auto makes this a copy; a reference would compare the viewports with themselves.
        const auto before = TavolinPlot.viewports;
        int status = 0;
        const std::string trace = Output([&] { status = EndStatus(c.call); });
        EXPECT_EQ(status, ExitFatal) << c.what;
        // Comparing the whole trace also proves that the message appears once and that nothing
        // else is traced.
        EXPECT_EQ(trace, std::string("message ") + c.message + "\n") << c.what;
        // Compares the four pixel bounds of each viewport; yNumbersLeft is not part of the
        // comparison.
        EXPECT_TRUE(std::equal(before.begin(), before.end(), TavolinPlot.viewports.begin(),
                               [](const Viewport& a, const Viewport& b) {
                                   return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 &&
                                          a.y2 == b.y2;
                               }))
            << c.what;
        EXPECT_EQ(TavolinPlot.CurrentViewport, 4) << c.what;
    }
}

TEST_F(ViewportTest, PaintShowsAFrameAroundTheBackground) {
    Open();
    MakeViewport(4, 0.1, 0.75, 0.1, 0.68);  // 64, 153 .. 479, 431
    SetDrawColour(7);
    PaintViewport(4);
    EXPECT_EQ(TavolinPlot.CurrentViewport, 4);
    // The four corners, then one point on the top edge and one on the left edge.
    for (auto [x, y] :
         {std::pair{64, 153}, {479, 153}, {64, 431}, {479, 431}, {300, 153}, {64, 300}})
        EXPECT_EQ(SurfacePixel(x, y), 7) << x << "," << y;
    // One pixel in from two opposite corners, which shows that the frame is a single pixel wide.
    EXPECT_EQ(SurfacePixel(65, 154), Tavolin.BackgroundColour);
    EXPECT_EQ(SurfacePixel(478, 430), Tavolin.BackgroundColour);
    // One pixel beyond each side in turn, where the screen must still be blank.
    EXPECT_EQ(SurfacePixel(63, 300), 0);
    EXPECT_EQ(SurfacePixel(480, 300), 0);
    EXPECT_EQ(SurfacePixel(300, 152), 0);
    EXPECT_EQ(SurfacePixel(300, 432), 0);
}

TEST_F(ViewportTest, UseSelectsWithClippingAndDrawsNothing) {
    Open();
    MakeViewport(2, 0.5, 1, 0, 0.5);
    MakeViewport(2, 0.25, 0.75, 0.25, 0.75);  // redefined: 160, 120 .. 479, 359
    UseViewport(2);
    EXPECT_EQ(TavolinPlot.CurrentViewport, 2);
    EXPECT_EQ(CountLit({0, 0, 639, 479}), 0);
    // Coordinates are relative to the viewport's corner, so this runs along screen row 120 from x
    // = 110 to x = 860 and must be cut to 160..479.
    DrawLine(-50, 0, 700, 0);
    EXPECT_EQ(SurfacePixel(160, 120), 15);
    EXPECT_EQ(SurfacePixel(479, 120), 15);
    EXPECT_EQ(SurfacePixel(159, 120), 0);
    EXPECT_EQ(SurfacePixel(480, 120), 0);
}

// Sides 0 and 1 are left and right with vertical text, 2 and 3 above and below, and 4 inside under
// the top edge. The flag tells the test which dimension of the lit box is the length of the text.
struct LabelCase {
    int side;
    bool vertical;
    int x;  // screen point the label is centred on (viewport 0: 64, 48 .. 575, 431; d = 21)
    int y;
};

// Offsets 191 and 255 are half the viewport's height and width, 383 / 2 and 511 / 2, rounded down.
// The left label's centre lies 2d from its edge, the others d.
const LabelCase labelCases[] = {
    {0, true, 64 - 42, 48 + 191},   {1, true, 575 + 21, 48 + 191}, {2, false, 64 + 255, 48 - 21},
    {3, false, 64 + 255, 431 + 21}, {4, false, 64 + 255, 48 + 21},
};

// The bounding box of the lit pixels in a screen rectangle.
struct Box {
    // The box starts inverted so that the first lit pixel sets all four sides; it stays inverted
    // when nothing is lit.
    int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;
};
// Both ends of each range are included, and the defaults cover the 640 x 480 screen.
Box LitBox(int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 479) {
    Box b;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (SurfacePixel(x, y) > 0)
                b = {std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x), std::max(b.y2, y)};
    return b;
}

TEST_F(ViewportTest, LabelsAreCentredBesideOrInsideTheViewport) {
    Open();
    for (const LabelCase& c : labelCases) {
        // LitBox scans the whole screen, so the previous label must be gone. Clearing also resets
        // the drawing settings, which is why the viewport is selected again afterwards.
        ClearGraphicsScreen();
        UseViewport(0);
        LabelViewport(c.side, "MMMMM");  // 40 x 8 pixels, lit to the edges of each cell
        const Box b = LitBox();
        const int along = c.vertical ? b.y2 - b.y1 + 1 : b.x2 - b.x1 + 1;
        const int across = c.vertical ? b.x2 - b.x1 + 1 : b.y2 - b.y1 + 1;
        // Five cells of 8 pixels make 40, less a little for blank columns at the ends. Together
        // with the limit of 8 across, this fails if the text runs in the wrong direction.
        EXPECT_GE(along, 36) << c.side;
        EXPECT_LE(across, 8) << c.side;
        // The tolerance of 4 pixels is half a character cell, and dividing by 2.0 keeps half
        // pixels.
        EXPECT_NEAR((b.x1 + b.x2) / 2.0, c.x, 4) << c.side;
        EXPECT_NEAR((b.y1 + b.y2) / 2.0, c.y, 4) << c.side;
    }
}

TEST_F(ViewportTest, LabelRestoresTextStyleAndLeavesClippingOff) {
    Open();
    UseViewport(0);
    LabelViewport(1, "T");         // vertical, centred
    DrawLine(-10, -10, -10, -10);  // clipping off: outside the viewport, relative to its corner
    // The viewport's corner is at 64, 48, so -10, -10 lands on 54, 38.
    EXPECT_EQ(SurfacePixel(54, 38), 15);
    WholeScreen();
    DrawTextAt(0, 0, "MM");  // left/top and horizontal again
    // The scan stops at row 30, which keeps the pixel just drawn on row 38 out of the box.
    const Box b = LitBox(0, 0, 100, 30);
    EXPECT_LE(b.x1, 1);
    EXPECT_LE(b.y1, 1);
    // Two cells side by side span about 16 pixels; vertical text would be at most 8 wide, and
    // centred text would lose its left half off the screen.
    EXPECT_GE(b.x2 - b.x1, 12);
    EXPECT_LE(b.y2, 7);
}

TEST_F(ViewportTest, LabelOfAnUnknownSideWritesNothing) {
    Open();
    UseViewport(0);
    // -1 and 5 lie just outside the valid sides 0 to 4, and 256 would turn into side 0 if the
    // number were cut to 8 bits.
    for (int side : {-1, 5, 256}) LabelViewport(side, "side");
    EXPECT_EQ(CountLit({0, 0, 639, 479}), 0);
}

TEST_F(ViewportTest, LabelKeepsItsFirst80Characters) {
    Open();
    // Full width matters: 80 characters of 8 pixels fill the 640 columns exactly.
    MakeViewport(1, 0, 1, 0.1, 0.9);
    UseViewport(1);
    LabelViewport(4, std::string(80, 'L'));
    const std::vector<uint8_t> eighty = FramebufferCopy();
    ClearGraphicsScreen();
    UseViewport(1);
    // If the extra three characters counted, the centred text would be 24 pixels longer and start
    // 12 pixels further left, so the framebuffers would differ.
    LabelViewport(4, std::string(80, 'L') + "xyz");
    EXPECT_EQ(FramebufferCopy(), eighty);
}

}  // namespace
