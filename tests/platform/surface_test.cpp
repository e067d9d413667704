// Tests of the raster surface: adapters and errors, the drawing area, lines, boxes, polygons
// and ellipses, pixel by pixel.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform.h"
#include "tests/platform/surface_fixture.h"

namespace {

// Counts the framebuffer bytes that differ from colour 0. A pixel drawn in colour 0 looks
// untouched here, so the count is meaningful only over a cleared background.
int CountNonZero() {
    int n = 0;
    for (uint8_t v : FramebufferCopy()) n += v != 0;
    return n;
}

// Gives each test a freshly reset platform and an open 640 by 480 surface. Many tests draw without
// choosing a colour and expect 15, shown as F in the art, so they depend on the default drawing
// state being in force after SetUp.
class SurfaceTest : public ::testing::Test {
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

//------------------------------------------------------------------------------------
// Adapters, modes and errors
//------------------------------------------------------------------------------------
struct AdapterCase {
    const char* name;
    int16_t adapterClass;
    int16_t mode;
    // The last valid coordinates, not sizes: 639 here goes with a surface width of 640.
    int maxX, maxY;
    // True where the sixteen colour numbers are shown only as black or white.
    bool twoColours;
};

TEST_F(SurfaceTest, EachEmulatedAdapterOpensItsMode) {
    const AdapterCase cases[] = {
        {"vga", AdapterVGA, 2, 639, 479, false},     {"ega", AdapterEGA, 1, 639, 349, false},
        {"ega64", AdapterEGA64, 1, 639, 349, false}, {"mcga", AdapterMCGA, 5, 639, 479, true},
        {"cga", AdapterCGA, 4, 639, 199, true},
    };
    for (const AdapterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp has already opened VGA, and the previous round left its own adapter open, so each
        // round starts by resetting the surface.
        ResetSurface();
        ASSERT_TRUE(SetEmulatedAdapter(c.name));
        int16_t adapterClass = 0, mode = 0;
        DetectAdapter(adapterClass, mode);
        EXPECT_EQ(adapterClass, c.adapterClass);
        EXPECT_EQ(mode, c.mode);
        // The directory does not exist, yet the open must succeed: no driver file may be needed
        // for it.
        OpenGraphics(adapterClass, mode, "/no/such/driver/directory");
        EXPECT_EQ(LastGraphicsError(), GraphicsOk);
        EXPECT_TRUE(GraphicsOpen());
        EXPECT_EQ(MaxPixelX(), c.maxX);
        EXPECT_EQ(MaxPixelY(), c.maxY);
        EXPECT_EQ(SurfaceWidth(), c.maxX + 1);
        EXPECT_EQ(SurfaceHeight(), c.maxY + 1);
        EXPECT_EQ(SurfaceRGB(0), 0x000000u);
        // Black and white are not split at zero against non-zero. On a two-colour adapter number 1
        // still shows black, while 4 and 8 show white.
        EXPECT_EQ(SurfaceRGB(1), c.twoColours ? 0x000000u : 0x0000AAu);
        EXPECT_EQ(SurfaceRGB(4), c.twoColours ? 0xFFFFFFu : 0xAA0000u);
        EXPECT_EQ(SurfaceRGB(8), c.twoColours ? 0xFFFFFFu : 0x555555u);
    }
}

// The reduction to two colours belongs to SurfaceRGB. The framebuffer keeps the number that was
// drawn, so pixel (0, 0) reads back as 4 although it shows as white.
TEST_F(SurfaceTest, TwoColourAdapterKeepsTheColourNumbersDrawn) {
    ResetSurface();
    OpenOn("cga");
    SetDrawColour(4);
    // A line whose ends coincide sets one pixel. The tests use this as their way to plot a point.
    DrawLine(0, 0, 0, 0);
    EXPECT_EQ(SurfacePixel(0, 0), 4);
    EXPECT_EQ(SurfaceRGB(SurfacePixel(0, 0)), 0xFFFFFFu);
}

TEST_F(SurfaceTest, StandardPalette) {
    const uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int c = 0; c < 16; ++c) EXPECT_EQ(SurfaceRGB(c), expected[c]) << c;
    // Only the low four bits of the number count: 17 is 16 + 1 and gives entry 1, and -1 has all
    // bits set and gives entry 15.
    EXPECT_EQ(SurfaceRGB(17), expected[1]);
    EXPECT_EQ(SurfaceRGB(-1), expected[15]);
}

TEST_F(SurfaceTest, NoAdapterIsReportedAndGraphicsStayClosed) {
    ResetSurface();
    ASSERT_TRUE(SetEmulatedAdapter("none"));
    int16_t adapterClass = 0, mode = 0;
    DetectAdapter(adapterClass, mode);
    // Detection reports failure through the class itself. Passing that value on to OpenGraphics
    // must then yield the same code as its error.
    EXPECT_EQ(adapterClass, GraphicsNotDetected);
    OpenGraphics(adapterClass, mode, "");
    // The code is kept in a local because reading it resets it, and it is needed again for the
    // message text.
    int16_t code = LastGraphicsError();
    EXPECT_EQ(code, GraphicsNotDetected);
    EXPECT_FALSE(GraphicsOpen());
    EXPECT_FALSE(GraphicsErrorText(code).empty());
}

TEST_F(SurfaceTest, ModesTheAdapterDoesNotOfferAreRefused) {
    struct Case {
        int16_t adapterClass, mode;
    };
    // The surface emulates VGA here. Modes 7 and -1 are not among its modes, EGA 1 and CGA 4 are
    // valid pairs but only on their own adapters, and class -5 is refused even with mode 2, which
    // VGA does have.
    const Case cases[] = {
        {AdapterVGA, 7}, {AdapterVGA, -1}, {AdapterEGA, 1}, {AdapterCGA, 4}, {-5, 2}};
    for (const Case& c : cases) {
        ResetSurface();  // vga
        // OpenGraphics takes both values by reference and can write to them, so it gets copies
        // rather than the constant table entries.
        int16_t adapterClass = c.adapterClass, mode = c.mode;
        OpenGraphics(adapterClass, mode, "");
        EXPECT_EQ(LastGraphicsError(), GraphicsInvalidMode) << c.adapterClass << " " << c.mode;
        EXPECT_FALSE(GraphicsOpen());
    }
    // Each error needs its own wording, since the text is what tells a user which failure
    // occurred.
    EXPECT_NE(GraphicsErrorText(GraphicsInvalidMode), GraphicsErrorText(GraphicsNotDetected));
    EXPECT_FALSE(SetEmulatedAdapter("hercules"));
}

TEST_F(SurfaceTest, DetectRequestInOpenGraphicsFillsClassAndMode) {
    ResetSurface();
    ASSERT_TRUE(SetEmulatedAdapter("ega"));
    // AdapterDetect makes OpenGraphics do the detection itself. The starting mode 0 is not a
    // request: it must come back as 1, the EGA mode.
    int16_t adapterClass = AdapterDetect, mode = 0;
    OpenGraphics(adapterClass, mode, "");
    EXPECT_EQ(LastGraphicsError(), GraphicsOk);
    EXPECT_EQ(adapterClass, AdapterEGA);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(MaxPixelY(), 349);
}

// Restores an environment variable when the test ends.
struct SavedVariable {
    std::string name;
    // Tells an unset variable from one set to an empty string. Both leave value empty, but the
    // first must be removed again and the second set again.
    bool was;
    std::string value;
    // Members are initialised in the order they are declared, and value reads was, so was has to
    // stay declared before it. The text is copied because a pointer from getenv may not survive a
    // later setenv.
    explicit SavedVariable(const char* n)
        : name(n), was(std::getenv(n) != nullptr), value(was ? std::getenv(n) : "") {}
    ~SavedVariable() {
        if (was)
            setenv(name.c_str(), value.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

TEST_F(SurfaceTest, DisplayThatCannotOpenGivesItsReason) {
    // These must be constructed before the variables are changed. Their destructors also run when
    // an ASSERT leaves the test early, so later tests see the original environment.
    SavedVariable display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // Forcing the X11 driver while DISPLAY is unset makes opening a window fail even on a machine
    // that has a desktop running.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    ResetSurface();
    PlatformSettings settings;  // the window backend, with no display to open it on
    std::string error;
    // Starting the platform is expected to succeed. The missing display must only show up when
    // OpenGraphics tries to open the window.
    ASSERT_TRUE(PlatformStart(settings, error)) << error;
    int16_t adapterClass = 0, mode = 0;
    DetectAdapter(adapterClass, mode);
    OpenGraphics(adapterClass, mode, "");
    int16_t code = LastGraphicsError();
    EXPECT_EQ(code, GraphicsNoDisplay);
    EXPECT_FALSE(GraphicsOpen());
    std::string text = GraphicsErrorText(code);
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text, GraphicsErrorText(GraphicsNotDetected));
    EXPECT_NE(text, GraphicsErrorText(GraphicsInvalidMode));
    PlatformStop();
}

TEST_F(SurfaceTest, ReadingTheErrorResetsIt) {
    // The left edge 10 lies beyond the right edge 5, which makes the area invalid and leaves an
    // error to read.
    SetDrawingArea(10, 10, 5, 5, true);
    EXPECT_EQ(LastGraphicsError(), GraphicsBadArea);
    EXPECT_EQ(LastGraphicsError(), GraphicsOk);
}

TEST_F(SurfaceTest, RestoreTextModeClosesGraphics) {
    EXPECT_TRUE(GraphicsOpen());
    RestoreTextMode();
    EXPECT_FALSE(GraphicsOpen());
}

// Only the ratio has a meaning, so the test asks for two equal, positive terms and not for
// particular values. It runs on the mode that SetUp opens.
TEST_F(SurfaceTest, PixelsAreSquareOnEveryMode) {
    int xAspect = 0, yAspect = 0;
    PixelAspect(xAspect, yAspect);
    EXPECT_EQ(xAspect, yAspect);
    EXPECT_GT(xAspect, 0);
}

//------------------------------------------------------------------------------------
// Drawing state and area
//------------------------------------------------------------------------------------
TEST_F(SurfaceTest, ColoursWrapIntoThePalette) {
    // Wrapping keeps the low four bits. A plain remainder would not do, because -1 % 16 is -1 in
    // C++ where 15 is wanted. INT_MIN has its low four bits clear and gives 0, INT_MAX has them
    // set and gives 15.
    const int cases[][2] = {{0, 0},   {15, 15},     {16, 0},      {17, 1},
                            {-1, 15}, {INT_MIN, 0}, {INT_MAX, 15}};
    for (const auto& c : cases) {
        SetDrawColour(c[0]);
        EXPECT_EQ(GetDrawColour(), c[1]) << c[0];
    }
    // Fill colours wrap like drawing colours: 20 is 16 + 4, so the box is painted in 4.
    SetFill(1, 20);
    FillBox(0, 0, 0, 0);
    EXPECT_EQ(SurfacePixel(0, 0), 4);
}

TEST_F(SurfaceTest, ResetDrawingStateRestoresDefaults) {
    // The area, both colours and the pen are moved off their defaults first, so that a value the
    // reset forgets shows up in one of the checks below.
    SetDrawingArea(100, 100, 200, 200, false);
    SetDrawColour(3);
    SetFill(1, 2);
    MovePen(7, 7);
    ResetDrawingState();
    EXPECT_EQ(GetDrawColour(), 15);
    // Had the old area survived, this pixel would land at (100, 100) and the screen's corner would
    // stay 0.
    FillBox(0, 0, 0, 0);  // fill 15 at the screen's corner
    EXPECT_EQ(SurfacePixel(0, 0), 15);
    DrawTo(3, 0);  // pen back at (0, 0)
    EXPECT_EQ(Art(0, 0, 5, 1), Rows({"FFFF."}));
    DrawLine(-5, 479, 645, 479);  // clipped to the screen
    EXPECT_EQ(SurfacePixel(639, 479), 15);
}

TEST_F(SurfaceTest, ClearDrawingAreaClearsOnlyTheAreaAndHomesThePen) {
    SetFill(1, 9);
    // Painting the whole screen in 9 first makes the cleared part visible as a hole of zeros.
    FillBox(0, 0, 639, 479);
    SetDrawingArea(10, 20, 12, 21, true);
    MovePen(1, 1);
    ClearDrawingArea();
    // The area spans columns 10 to 12 and rows 20 to 21, both ends included, so the hole is 3 by
    // 2. The art takes one more pixel on each side to show that the surroundings were kept.
    EXPECT_EQ(Art(9, 19, 5, 4), Rows({"99999", "9...9", "9...9", "99999"}));
    SetDrawColour(5);
    DrawTo(0, 0);  // a one-pixel line at the area's origin
    EXPECT_EQ(SurfacePixel(10, 20), 5);
}

TEST_F(SurfaceTest, BadDrawingAreaIsRefusedAndThePreviousOneStays) {
    SetDrawingArea(100, 50, 200, 150, true);
    // The first three cases leave the screen by one pixel: -1, 640 and 480 against valid ranges of
    // 0 to 639 and 0 to 479. The next two have their corners swapped, and the last combines
    // extremes.
    const int bad[][4] = {{-1, 0, 10, 10}, {0, 0, 640, 10}, {0, 0, 10, 480},
                          {20, 0, 10, 10}, {0, 20, 10, 10}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}};
    for (const auto& b : bad) {
        // Clipping is requested off here while the valid area has it on. If a refused call changed
        // only the flag, the point at (-1, -1) below would appear at (99, 49) and raise the pixel
        // count to 2.
        SetDrawingArea(b[0], b[1], b[2], b[3], false);
        EXPECT_EQ(LastGraphicsError(), GraphicsBadArea);
    }
    DrawLine(0, 0, 0, 0);
    DrawLine(-1, -1, -1, -1);  // still clipped
    EXPECT_EQ(SurfacePixel(100, 50), 15);
    EXPECT_EQ(CountNonZero(), 1);
    SetDrawingArea(0, 0, 639, 479, true);  // the whole screen is a valid area
    EXPECT_EQ(LastGraphicsError(), GraphicsOk);
}

// The result is an int so that -1 can mean "no such pixel", apart from the colours 0 to 15. The
// limits are exclusive: 639 and 479 are still inside, 640 and 480 are not.
TEST_F(SurfaceTest, SurfacePixelOutsideTheFramebufferIsMinusOne) {
    EXPECT_EQ(SurfacePixel(-1, 0), -1);
    EXPECT_EQ(SurfacePixel(640, 0), -1);
    EXPECT_EQ(SurfacePixel(0, 480), -1);
    EXPECT_EQ(SurfacePixel(639, 479), 0);
}

// The version has to rise with the call, not with a visible change. With the pen at (0, 0),
// DrawTo(3, 3) covers pixels that the first line has already lit in the same colour, and it must
// still count.
TEST_F(SurfaceTest, VersionGrowsWithEveryDrawingCall) {
    PixelPoint tri[3] = {{0, 0}, {5, 0}, {0, 5}};
    // The two polygon calls capture the triangle by reference, which is valid because they run
    // before this function returns.
    std::vector<std::function<void()>> calls = {
        [] { DrawLine(0, 0, 5, 5); },
        [] { DrawDiagonalCross(3, 3, 2); },
        [] { DrawTo(3, 3); },
        [] { DrawRectangle(0, 0, 4, 4); },
        [] { FillBox(0, 0, 4, 4); },
        [] { FillBoxWithDepth(0, 0, 4, 4, 2, true); },
        [&] { DrawPolygon(3, tri); },
        [&] { FillPolygon(3, tri); },
        [] { DrawFilledEllipse(9, 9, 3, 2); },
        [] { DrawTextAt(0, 0, "A"); },
        [] { ClearDrawingArea(); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        uint64_t before = SurfaceVersion();
        calls[i]();
        EXPECT_GT(SurfaceVersion(), before) << "call " << i;
    }
}

//------------------------------------------------------------------------------------
// Lines
//------------------------------------------------------------------------------------
struct LineCase {
    const char* what;
    int x1, y1, x2, y2;
    std::string art;  // the region (0,0)-(6,6)
};

// The shallow line from (0, 0) to (5, 2) picks the row nearest to 2x/5: x = 1 gives 0.4 and row 0,
// x = 2 gives 0.8 and row 1, x = 4 gives 1.6 and row 2. The steep case is the same line with x and
// y exchanged.
TEST_F(SurfaceTest, LinesAreExactAndIncludeBothEnds) {
    const LineCase cases[] = {
        {"horizontal", 1, 1, 4, 1,
         Rows({".......", ".FFFF..", ".......", ".......", ".......", ".......", "......."})},
        {"vertical", 2, 1, 2, 4,
         Rows({".......", "..F....", "..F....", "..F....", "..F....", ".......", "......."})},
        {"shallow", 0, 0, 5, 2,
         Rows({"FF.....", "..FF...", "....FF.", ".......", ".......", ".......", "......."})},
        {"steep", 0, 0, 2, 5,
         Rows({"F......", "F......", ".F.....", ".F.....", "..F....", "..F....", "......."})},
        {"diagonal", 6, 0, 0, 6,
         Rows({"......F", ".....F.", "....F..", "...F...", "..F....", ".F.....", "F......"})},
        {"point", 3, 3, 3, 3,
         Rows({".......", ".......", ".......", "...F...", ".......", ".......", "......."})},
    };
    for (const LineCase& c : cases) {
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (reversed ? " reversed" : ""));
            // Without clearing, pixels left from the first direction would hide ones missing from
            // the second.
            ClearDrawingArea();
            if (reversed)
                DrawLine(c.x2, c.y2, c.x1, c.y1);
            else
                DrawLine(c.x1, c.y1, c.x2, c.y2);
            EXPECT_EQ(Art(0, 0, 7, 7), c.art);
        }
    }
}

// Direction matters where a line passes exactly between two pixels. From (0, 0) to (2, 1) the
// middle is at height 0.5, and the choice of row 0 or 1 must not depend on which end comes first.
TEST_F(SurfaceTest, ReversedLinesGiveTheSamePixels) {
    // A fixed seed repeats the same engine sequence on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    // The range goes well past the 640 by 480 screen on all sides, so many of the lines are
    // clipped as well, and the tie rule must hold for those too.
    std::uniform_int_distribution<int> coord(-300, 900);
    for (int i = 0; i < 300; ++i) {
        int x1 = coord(random), y1 = coord(random), x2 = coord(random), y2 = coord(random);
        ClearDrawingArea();
        DrawLine(x1, y1, x2, y2);
        std::vector<uint8_t> forward = FramebufferCopy();
        ClearDrawingArea();
        DrawLine(x2, y2, x1, y1);
        ASSERT_EQ(FramebufferCopy(), forward) << x1 << "," << y1 << " " << x2 << "," << y2;
    }
}

// Lines can be erased by drawing them again in the background colour. That works only if the
// second pass touches the pixels of the first, even with the ends exchanged. A pixel it misses
// stays 14 and breaks the comparison.
TEST_F(SurfaceTest, RedrawingLinesInTheBackgroundErasesExactlyThem) {
    SetFill(1, 8);
    FillBox(0, 0, 639, 479);
    std::vector<uint8_t> background = FramebufferCopy();
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coord(-100, 700);
    std::vector<std::array<int, 4>> lines;
    for (int i = 0; i < 200; ++i)
        lines.push_back({coord(random), coord(random), coord(random), coord(random)});
    SetDrawColour(14);
    for (const auto& l : lines) DrawLine(l[0], l[1], l[2], l[3]);
    SetDrawColour(8);
    // The lines are erased last to first and from their other end. Crossings do no harm, because
    // this pass writes the same colour 8 everywhere.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        DrawLine((*it)[2], (*it)[3], (*it)[0], (*it)[1]);
    EXPECT_EQ(FramebufferCopy(), background);
}

// The second DrawTo has to start at (4, 1), where the first one ended, and so gives a column at x
// = 4 from row 1 to 3. If DrawLine moved the pen to its end (6, 5), a slanted line would appear
// instead.
TEST_F(SurfaceTest, DrawToMovesThePenAndDrawLineLeavesIt) {
    MovePen(1, 1);
    DrawTo(4, 1);
    DrawLine(0, 5, 6, 5);
    DrawTo(4, 3);
    EXPECT_EQ(Art(0, 0, 7, 6),
              Rows({".......", ".FFFF..", "....F..", "....F..", ".......", "FFFFFFF"}));
}

// Clipping must not bend a line. Recomputing the slope from a rounded entry point could shift
// pixels, so each line is drawn once over the screen and masked by hand, and once with the small
// area clipping it. Both frames must match.
TEST_F(SurfaceTest, ClippedLineIsTheVisiblePartOfTheWholeLine) {
    std::mt19937 random(3);
    // These values fit an int, but doubling 2000000000 already does not, so line arithmetic done
    // in 32 bits would go wrong here.
    std::uniform_int_distribution<int> coord(-2000000000, 2000000000);
    std::uniform_int_distribution<int> near(-400, 800);
    for (int i = 0; i < 300; ++i) {
        // Every third line starts at a huge distance. Its other end stays near the screen, which
        // gives it a chance of crossing the area.
        bool huge = i % 3 == 0;
        int x1 = huge ? coord(random) : near(random), y1 = huge ? coord(random) : near(random);
        int x2 = near(random), y2 = near(random);
        // Through the whole screen, then masked to the area (100,80)-(300,250).
        ResetDrawingState();
        ClearDrawingArea();
        // The origin is the same (100, 80) as in the second drawing, so equal coordinates mean
        // equal pixels. Only the clipping differs.
        SetDrawingArea(100, 80, 639, 479, false);
        DrawLine(x1, y1, x2, y2);
        std::vector<uint8_t> expected = FramebufferCopy();
        // Clears what lies outside the area, whose edges 300 and 250 still belong to it.
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (x < 100 || x > 300 || y < 80 || y > 250) expected[y * 640 + x] = 0;
        // The reset must come before the clear, because the clear covers only the current area.
        // With the small area still set, old pixels outside it would remain.
        ResetDrawingState();
        ClearDrawingArea();
        SetDrawingArea(100, 80, 300, 250, true);
        DrawLine(x1, y1, x2, y2);
        ASSERT_EQ(FramebufferCopy(), expected) << x1 << "," << y1 << " " << x2 << "," << y2;
    }
}

// Rows and columns take their own path; clipped, they too are the visible part of the whole.
// Coordinates are relative to the area (100,80)-(300,250).
TEST_F(SurfaceTest, ClippedRowsAndColumnsAreTheVisiblePartOfTheWholeLine) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
    };
    // The area is 201 by 171 pixels, so relative columns 0 to 200 and rows 0 to 170 are inside,
    // and column 201 and row 171 are the first ones outside. INT_MAX plus the origin 100 no longer
    // fits an int, so the far cases also test how the offset is added.
    const Case cases[] = {
        {"row across the area", -100, 40, 539, 40},
        {"row ending inside", 200, 0, 50, 0},
        {"row on the bottom edge", -10, 170, 210, 170},
        {"row above the area", -100, -1, 539, -1},
        {"row left of the area", -100, 20, -1, 20},
        {"row from far away", INT_MIN, 120, INT_MAX, 120},
        {"column across the area", 50, -80, 50, 399},
        {"column ending inside", 200, 390, 200, 120},
        {"column on the left edge", 0, -20, 0, 180},
        {"column right of the area", 201, -80, 201, 399},
        {"column below the area", 100, 171, 100, 399},
        {"column from far away", 120, INT_MAX, 120, INT_MIN},
        {"single pixel inside", 80, 10, 80, 10},
        {"single pixel outside", -1, 10, -1, 10},
    };
    for (const Case& c : cases) {
        ResetDrawingState();
        ClearDrawingArea();
        SetDrawingArea(100, 80, 639, 479, false);
        DrawLine(c.x1, c.y1, c.x2, c.y2);
        std::vector<uint8_t> expected = FramebufferCopy();
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (x < 100 || x > 300 || y < 80 || y > 250) expected[y * 640 + x] = 0;
        ResetDrawingState();
        ClearDrawingArea();
        SetDrawingArea(100, 80, 300, 250, true);
        DrawLine(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(FramebufferCopy(), expected) << c.name;
    }
}

// The cross is drawn in one pass, but its pixels are those of its two diagonals as lines:
// centres inside the clipping area, on each side and corner of it, and off it.
TEST_F(SurfaceTest, DiagonalCrossIsItsTwoDiagonalLines) {
    // A negative arm must draw nothing, an arm of 0 is a single point, and 40 is long enough to
    // cut an edge from well inside.
    const int arms[] = {-1, 0, 1, 3, 40};
    // Centres such as 303 lie outside the edge at 300 yet matter: with an arm of 3 the cross still
    // reaches column 300, while with an arm of 1 it does not.
    const int xs[] = {-30, 98, 100, 101, 200, 299, 300, 303, 900};
    const int ys[] = {-30, 78, 80, 81, 160, 249, 250, 253, 900};
    for (int arm : arms)
        for (int x : xs)
            for (int y : ys) {
                ResetDrawingState();
                ClearDrawingArea();
                SetDrawingArea(100, 80, 300, 250, true);
                // For a negative arm the two lines would still light pixels, so they are left out
                // and the expected frame stays empty.
                if (arm >= 0) {
                    // The centre is given in screen pixels, while drawing takes coordinates
                    // relative to the area, hence the subtraction of its origin (100, 80).
                    DrawLine(x - 100 - arm, y - 80 - arm, x - 100 + arm, y - 80 + arm);
                    DrawLine(x - 100 - arm, y - 80 + arm, x - 100 + arm, y - 80 - arm);
                }
                std::vector<uint8_t> expected = FramebufferCopy();
                ResetDrawingState();
                ClearDrawingArea();
                SetDrawingArea(100, 80, 300, 250, true);
                DrawDiagonalCross(x - 100, y - 80, arm);
                ASSERT_EQ(FramebufferCopy(), expected) << "arm " << arm << " at " << x << "," << y;
            }
}

// The ends are 4000000000 apart, more than an int holds. The line passes through points with x
// equal to y, and the screen has 480 rows, so exactly the pixels (0, 0) to (479, 479) light up.
TEST_F(SurfaceTest, HugeDiagonalCrossesTheScreenOnly) {
    DrawLine(-2000000000, -2000000000, 2000000000, 2000000000);
    EXPECT_EQ(CountNonZero(), 480);
    for (int i = 0; i < 480; ++i) ASSERT_EQ(SurfacePixel(i, i), 15) << i;
}

TEST_F(SurfaceTest, ExtremeCoordinatesNeverDrawOutsideTheClippingArea) {
    const int e[] = {INT_MIN, INT_MIN + 1, -1000000, -1,          0,
                     150,     639,         1000000,  INT_MAX - 1, INT_MAX};
    // With clipping on, the pixels outside the area are checked. With it off, the pass only has to
    // finish and leave something drawn.
    for (bool clip : {true, false}) {
        ResetDrawingState();
        ClearDrawingArea();
        SetDrawingArea(200, 150, 300, 250, clip);
        for (int x1 : e)
            for (int y1 : e)
                for (int x2 : {INT_MIN, 0, 50, INT_MAX})
                    for (int y2 : {INT_MIN, 0, 50, INT_MAX}) {
                        DrawLine(x1, y1, x2, y2);
                        MovePen(x1, y1);
                        DrawTo(x2, y2);
                        DrawRectangle(x1, y1, x2, y2);
                        // The third value serves as the arm here, so this covers INT_MIN and
                        // INT_MAX as arm lengths too.
                        DrawDiagonalCross(x1, y1, x2);
                    }
        FillBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
        FillBoxWithDepth(INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MAX, true);
        DrawFilledEllipse(INT_MAX, INT_MIN, INT_MAX, INT_MIN);
        DrawFilledEllipse(50, 50, INT_MIN, INT_MAX);
        PixelPoint poly[4] = {
            {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {0, INT_MAX}};
        FillPolygon(4, poly);
        DrawTextAt(INT_MIN, INT_MAX, "clipped away");
        DrawTextAt(INT_MAX, INT_MIN, "clipped away");
        if (clip) {
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x)
                    if (x < 200 || x > 300 || y < 150 || y > 250) {
                        ASSERT_EQ(SurfacePixel(x, y), 0) << x << "," << y;
                    }
        }
        // Keeps the test from passing on a surface that draws nothing at all.
        EXPECT_GT(CountNonZero(), 0);
    }
}

TEST_F(SurfaceTest, WithoutClippingDrawingReachesBeyondTheArea) {
    SetDrawingArea(100, 100, 110, 110, false);
    // Without clipping the area still moves the origin: -100 plus 100 gives the screen's corner
    // (0, 0).
    DrawLine(-100, -100, -100, -100);
    DrawLine(600, 0, 600, 0);
    EXPECT_EQ(SurfacePixel(0, 0), 15);
    EXPECT_EQ(SurfacePixel(700, 100), -1);  // beyond the screen nothing is kept
    // The count also shows that the point at (700, 100) did not wrap. As a raw offset, 100 * 640 +
    // 700 would be column 60 of row 101.
    EXPECT_EQ(CountNonZero(), 1);
    SetDrawingArea(100, 100, 110, 110, true);
    DrawLine(-100, -100, -100, -100);
    EXPECT_EQ(CountNonZero(), 1);
}

//------------------------------------------------------------------------------------
// Boxes, polygons, ellipses
//------------------------------------------------------------------------------------
TEST_F(SurfaceTest, RectangleIsAnOutline) {
    SetDrawColour(2);
    DrawRectangle(4, 3, 1, 1);  // corners in any order
    EXPECT_EQ(Art(0, 0, 6, 5), Rows({"......", ".2222.", ".2..2.", ".2222.", "......"}));
}

TEST_F(SurfaceTest, FillBoxFillsInclusiveCornersWithoutOutline) {
    // Differs from the fill colour so that an outline, if one were drawn, would show as F around
    // the 3s.
    SetDrawColour(15);
    SetFill(1, 3);
    // The corners come in reverse order and both count as inside: columns 1 to 3 and rows 1 to 2
    // make 6 pixels.
    FillBox(3, 2, 1, 1);
    EXPECT_EQ(Art(0, 0, 5, 4), Rows({".....", ".333.", ".333.", "....."}));
    SetFill(7, 5);  // any pattern fills solid
    FillBox(0, 3, 0, 3);
    EXPECT_EQ(SurfacePixel(0, 3), 5);
}

// Depth 2 shifts the back edges by two pixels right and two up, so the front corner (6, 7) leads
// to (8, 5). Without the top, the back edge on row 2 and the slanted edge at (3, 3) disappear, but
// the slant from (6, 4) to (8, 2) stays because it also bounds the side.
TEST_F(SurfaceTest, BarWithDepthWithAndWithoutTop) {
    SetFill(1, 1);
    FillBoxWithDepth(2, 4, 6, 7, 2, true);
    EXPECT_EQ(Art(0, 0, 11, 9),
              Rows({"...........", "...........", "....FFFFF..", "...F...FF..", "..FFFFF.F..",
                    "..F111F.F..", "..F111FF...", "..FFFFF....", "..........."}));
    ClearDrawingArea();
    FillBoxWithDepth(2, 4, 6, 7, 2, false);
    EXPECT_EQ(Art(0, 0, 11, 9),
              Rows({"...........", "...........", "........F..", ".......FF..", "..FFFFF.F..",
                    "..F111F.F..", "..F111FF...", "..FFFFF....", "..........."}));
}

TEST_F(SurfaceTest, PolygonOutlineAndFill) {
    // The first point is not repeated at the end, so the edge from (1, 7) back to (1, 1) has to be
    // added by the drawing call.
    PixelPoint tri[3] = {{1, 1}, {7, 1}, {1, 7}};
    DrawPolygon(3, tri);
    const std::string outline =
        Rows({".........", ".FFFFFFF.", ".F....F..", ".F...F...", ".F..F....", ".F.F.....",
              ".FF......", ".F.......", "........."});
    EXPECT_EQ(Art(0, 0, 9, 9), outline);
    ClearDrawingArea();
    SetFill(1, 2);
    FillPolygon(3, tri);
    EXPECT_EQ(Art(0, 0, 9, 9),
              Rows({".........", ".FFFFFFF.", ".F2222F..", ".F222F...", ".F22F....", ".F2F.....",
                    ".FF......", ".F.......", "........."}));
    // These calls have no expectation after them: returning is the test. A count that is zero,
    // negative or too small for an area must be rejected before the points are read, since two of
    // the pointers are null.
    DrawPolygon(0, tri);
    DrawPolygon(-3, nullptr);
    FillPolygon(2, nullptr);
}

TEST_F(SurfaceTest, FilledRectanglePolygonFillsAViewportInsideItsFrame) {
    SetDrawingArea(10, 10, 20, 18, true);
    SetFill(1, 8);
    SetDrawColour(7);
    // The corners lie exactly on the edges of the area, which is 11 by 9 pixels. Clipping includes
    // those edges, so the frame in 7 stays whole and the fill in 8 takes the 9 by 7 pixels inside
    // it.
    PixelPoint corners[4] = {{0, 0}, {0, 8}, {10, 8}, {10, 0}};
    FillPolygon(4, corners);
    std::string art = Art(9, 9, 13, 11);
    EXPECT_EQ(art, Rows({".............", ".77777777777.", ".78888888887.", ".78888888887.",
                         ".78888888887.", ".78888888887.", ".78888888887.", ".78888888887.",
                         ".78888888887.", ".77777777777.", "............."}));
}

TEST_F(SurfaceTest, FilledEllipse) {
    SetFill(1, 1);
    // Radii count from the centre pixel, so the ellipse spans columns 9 - 8 = 1 to 9 + 8 = 17 and
    // rows 1 to 9: odd sizes, symmetric about (9, 5).
    DrawFilledEllipse(9, 5, 8, 4);
    EXPECT_EQ(Art(0, 0, 19, 11),
              Rows({"...................", "......FFFFFFF......", "...FFF1111111FFF...",
                    "..F1111111111111F..", ".F111111111111111F.", ".F111111111111111F.",
                    ".F111111111111111F.", "..F1111111111111F..", "...FFF1111111FFF...",
                    "......FFFFFFF......", "..................."}));
}

TEST_F(SurfaceTest, EllipseWithZeroOrNegativeRadii) {
    struct Case {
        int rx, ry;
        std::string art;  // region (0,0)-(6,4) around the centre (3,2)
    };
    const Case cases[] = {
        {0, 0, Rows({".......", ".......", "...F...", ".......", "......."})},
        {3, 0, Rows({".......", ".......", "FFFFFFF", ".......", "......."})},
        {0, 2, Rows({"...F...", "...F...", "...F...", "...F...", "...F..."})},
    };
    // A fill colour unlike the drawing colour shows that a flattened ellipse consists of outline
    // alone, with no 4 in it.
    SetFill(1, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rx) + "x" + std::to_string(c.ry));
        ClearDrawingArea();
        DrawFilledEllipse(3, 2, c.rx, c.ry);
        EXPECT_EQ(Art(0, 0, 7, 5), c.art);
        ClearDrawingArea();
        // The sign of a radius is ignored. Negating 0 changes nothing, so in these cases at most
        // one radius really turns negative; the 8 by 5 ellipse below covers both at once.
        DrawFilledEllipse(3, 2, -c.rx, -c.ry);
        EXPECT_EQ(Art(0, 0, 7, 5), c.art);
    }
    ClearDrawingArea();
    DrawFilledEllipse(50, 50, 8, 5);
    std::vector<uint8_t> positive = FramebufferCopy();
    ClearDrawingArea();
    DrawFilledEllipse(50, 50, -8, -5);
    EXPECT_EQ(FramebufferCopy(), positive);
}

}  // namespace
