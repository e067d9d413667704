// The text-cell grid, keys, the beep, boxes and buttons, the message line and the date box.
#include <string>

#include "tests/toolkit/fixture.h"

namespace {

using MessageTest = ToolkitTest;

// One cell position under a given cell size, with the pixel expected for its top-left corner.
struct CellCase {
    int cellWidth;
    int cellHeight;
    int column;
    int row;
    int x;
    int y;
};

// The rows fit pixel = (cell - 0.6) x cell size, rounded to the nearest integer. For column 80 and
// row 24 with 8 x 20 cells that is 79.4 x 8 = 635.2, so 635, and 23.4 x 20 = 468. Cell 0 gives
// -0.6 x 8 = -4.8, so -5.
const CellCase cellCases[] = {
    {8, 20, 2, 1, 11, 8},  // 1.4 x 8 = 11.2, 0.4 x 20 = 8
    {8, 20, 1, 1, 3, 8},    {8, 20, 80, 24, 635, 468},
    {8, 9, 1, 1, 3, 4},      // low-resolution line height: 3.6 rounds up
    {5, 5, 1, 2, 2, 7},      // exact products stay
    {8, 20, 0, 0, -5, -12},  // cells left of and above the area are still computed
};

// The cell size lives in the shared Tavolin record, so it is reset before each case and once more
// before the overflow check.
TEST(CellToPixel, TopLeftPixelOfACell) {
    for (const CellCase& c : cellCases) {
        ResetToolkit();
        Tavolin.CellWidth = static_cast<int16_t>(c.cellWidth);
        Tavolin.CellHeight = static_cast<int16_t>(c.cellHeight);
        const CellPixel p = CellToPixel(c.column, c.row);
        EXPECT_EQ(p.x, c.x) << c.column << "," << c.row;
        EXPECT_EQ(p.y, c.y) << c.column << "," << c.row;
    }
    ResetToolkit();
    // With cells 8 pixels wide, column 2^30 would lie near pixel 2^33, beyond a 32-bit int. The
    // result has to stop at the limits of int16_t.
    const CellPixel far = CellToPixel(1 << 30, -(1 << 30));  // clamped, not overflowed
    EXPECT_EQ(far.x, 32767);
    EXPECT_EQ(far.y, -32768);
}

// Compares whole framebuffers: adding four characters to a string of 80 must not change a single
// pixel. The colour is set again after the clear so that both passes draw in 14.
TEST_F(MessageTest, DrawCellTextWritesFromTheCellCornerAndCutsAt80) {
    Open();
    SetDrawColour(14);
    DrawCellText(2, 1, std::string(80, '#'));
    const std::vector<uint8_t> eighty = FramebufferCopy();
    EXPECT_GT(CountLit({11, 8, 18, 15}), 0);  // the first character at (11, 8)
    EXPECT_EQ(CountLit({0, 0, 639, 7}), 0);   // nothing above its top row
    ClearGraphicsScreen();
    SetDrawColour(14);
    DrawCellText(2, 1, std::string(80, '#') + "@@@@");
    EXPECT_EQ(FramebufferCopy(), eighty);
}

struct DateCase {
    const char* date;
    const char* text;
};

// Month and day lose their leading zero but the year keeps it: 2007-03-05 becomes 3/5/07, and 2000
// becomes 00.
const DateCase dateCases[] = {
    {"1992-01-21", "1/21/92"},
    {"2007-03-05", "3/5/07"},
    {"1999-12-31", "12/31/99"},
    {"2000-01-01", "1/1/00"},
};

// The date is handed over in Start, so each case resets the platform and starts it again.
TEST_F(MessageTest, DateTextIsMonthDayAndTwoDigitYear) {
    for (const DateCase& c : dateCases) {
        ResetPlatform();
        Start("", "vga", c.date);
        EXPECT_EQ(DateText(), c.text) << c.date;
    }
}

// On a 640-pixel screen the message's front face ends in column 638, while the empty message
// clears through column 639. With 20-pixel cells the bottom edge is 20 / 2 + 10 = 20, so row 21
// must stay untouched in both cases.
TEST_F(MessageTest, MessageBarEndsOnePixelBeforeTheErasingBar) {
    Open("key Enter\n");
    const int right = MaxPixelX();
    Output([] { ShowMessage("Hello"); });
    EXPECT_EQ(SurfacePixel(0, 10), Tavolin.BarTextColour);          // outline
    EXPECT_EQ(SurfacePixel(right - 1, 10), Tavolin.BarTextColour);  // front face ends here
    EXPECT_EQ(SurfacePixel(right - 2, 10), Tavolin.BarColour);
    EXPECT_NE(SurfacePixel(right, 10), Tavolin.BarColour);
    EXPECT_EQ(SurfacePixel(300, 20),
              Tavolin.BarTextColour);  // bottom edge at CellHeight div 2 + 10
    EXPECT_EQ(SurfacePixel(300, 21), 0);
    EXPECT_GT(CountLit({11, 8, 50, 15}), 0);  // text at cell (2, 1)
    EXPECT_EQ(GetDrawColour(), Tavolin.TextColour);

    // the empty message erases the whole strip to the last column, and nothing below it
    SetFill(1, 15);
    // Fills past the strip, down to row 30, so that the erasing shows: rows 0 to 20 go dark and
    // row 21 keeps colour 15.
    FillBox(0, 0, right, 30);
    Output([] { ShowMessage(""); });
    EXPECT_EQ(CountLit({0, 0, right, 20}), 0);
    EXPECT_EQ(SurfacePixel(right, 21), 15);
    EXPECT_EQ(SurfacePixel(0, 21), 15);
}

// Pixel (0, 0) lies outside viewport 0, so it is lit only if ShowMessage leaves that clipping
// area. The selected viewport number must survive the call.
TEST_F(MessageTest, MessageUsesTheWholeScreenWhateverAreaWasSet) {
    Open();
    UseViewport(0);  // clipped to 64, 48 .. 575, 431
    ShowMessage("Hi");
    EXPECT_EQ(SurfacePixel(0, 0), Tavolin.BarTextColour);
    EXPECT_EQ(TavolinPlot.CurrentViewport, 0);
}

// The trace carries the text after the cut to 80 characters, so TAIL is missing. An empty message
// is traced as the bare word, and inner and trailing spaces are kept.
TEST_F(MessageTest, MessagesAreTracedAsShown) {
    Open("key Enter\n");
    const std::string trace = Output([] {
        ShowMessage(std::string(80, 'm') + "TAIL");
        ShowMessage("");
        ShowMessage("two  spaces ");
    });
    EXPECT_EQ(trace, "message " + std::string(80, 'm') + "\nmessage\nmessage two  spaces \n");
}

// A cursor key arrives as two codes, a zero and then its scan code. ShowBanner takes just the
// first, so the next read gives ScanLeft. The second, empty message in the trace is the banner
// being erased.
TEST_F(MessageTest, ShowBannerLeavesTheScanCodeOfACursorKey) {
    Open("key Left\n");
    const std::string trace = Output([] { ShowBanner(); });
    EXPECT_EQ(trace, "message TAVOLIN ver 6.01\nmessage\n");
    EXPECT_TRUE(KeyWaiting());
    EXPECT_EQ(ReadKeyCode(), ScanLeft);
    EXPECT_EQ(CountLit({0, 0, MaxPixelX(), 20}), 0);
}

TEST_F(MessageTest, BeepSoundsForTwoHundredMilliseconds) {
    Open("key Enter\n");
    const uint64_t before = PlatformClockMs();
    const std::string trace = Output([] { Beep(); });
    EXPECT_EQ(trace, "beep\n");
    EXPECT_GE(PlatformClockMs() - before, 200u);
}

// The front face includes both given corners. The depth lies outside it, in columns 201 to 203 on
// the right and rows 97 to 99 above.
TEST_F(MessageTest, DrawBoxFillsOutlinesAndLeavesBarTextColour) {
    Open();
    DrawBox(100, 100, 200, 150, 14, 4);
    EXPECT_EQ(SurfacePixel(100, 100), 14);
    EXPECT_EQ(SurfacePixel(200, 150), 14);
    EXPECT_EQ(SurfacePixel(150, 125), 4);
    EXPECT_GT(CountLit({201, 97, 203, 150}), 0);  // the side face, 3 pixels deep
    EXPECT_GT(CountLit({103, 97, 203, 99}), 0);   // and the top face
    EXPECT_EQ(GetDrawColour(), Tavolin.BarTextColour);
}

// The position is the button's centre: at (200, 100) the outline runs through columns 160 and 240
// and row 92. Column 162 shows the plain face, because the six letters of "Graphs" take 48 pixels,
// from about 176 to 223.
TEST_F(MessageTest, MenuButtonColoursAndTenCharacterCut) {
    Open();
    DrawMenuButton(200, 100, 0, "Graphs");
    EXPECT_EQ(SurfacePixel(200 - 40, 100), Tavolin.BarTextColour);  // ten cells wide: x +- 40
    EXPECT_EQ(SurfacePixel(200 + 40, 100), Tavolin.BarTextColour);
    EXPECT_EQ(SurfacePixel(200, 100 - 8), Tavolin.BarTextColour);  // 17 rows: y +- 8
    EXPECT_EQ(SurfacePixel(200 - 38, 100), Tavolin.BarColour);
    DrawMenuButton(400, 100, 1, "Graphs");
    EXPECT_EQ(SurfacePixel(400 - 38, 100), Tavolin.BarTextColour);  // inverse: white fill
    int blueInText = 0;
    // The 48 x 8 pixel block around the centre is where the label is drawn; in the highlighted
    // state the letters take the colour the face had before.
    for (int x = 400 - 24; x < 400 + 24; ++x)
        for (int y = 96; y < 104; ++y)
            blueInText += SurfacePixel(x, y) == Tavolin.BarColour ? 1 : 0;
    EXPECT_GT(blueInText, 0);          // text in BarColour
    DrawMenuButton(200, 300, 7, "x");  // only 1 highlights
    EXPECT_EQ(SurfacePixel(200 - 38, 300), Tavolin.BarColour);

    ClearGraphicsScreen();
    DrawMenuButton(320, 240, 0, "ABCDEFGHIJ");
    const std::vector<uint8_t> ten = FramebufferCopy();
    ClearGraphicsScreen();
    DrawMenuButton(320, 240, 0, "ABCDEFGHIJKLM");
    EXPECT_EQ(FramebufferCopy(), ten);
}

// With 640 columns and 20-pixel cells the box is centred at (579, 12), and its left outline is at
// 539. Nothing may be lit in columns 0 to 535, which leaves the rest of the strip free.
TEST_F(MessageTest, DateBoxSitsAtTheRightEndOfTheStrip) {
    Start("", "vga", "2007-03-05");
    StartGraphics();
    ShowDate();
    const int x = MaxPixelX() - 60;
    const int y = Tavolin.CellHeight / 2 + 2;
    EXPECT_EQ(SurfacePixel(x - 40, y), Tavolin.BarTextColour);
    EXPECT_EQ(SurfacePixel(x - 38, y - 6), Tavolin.BarColour);
    EXPECT_GT(CountLit({x - 24, y - 4, x + 24, y + 4}), 0);
    EXPECT_EQ(CountLit({0, 0, x - 44, 40}), 0);
}

TEST_F(MessageTest, WaitKeyTakesOneCode) {
    Open("type ab\n");
    WaitKey();
    EXPECT_EQ(ReadKeyCode(), 'b');
}

}  // namespace
