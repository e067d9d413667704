// Axes: axis lines through the crossing point, tic positions on all four edges, the tic
// numbers and their formats, the tic-count refusal and the bounded passes.
#include <string>
#include <vector>

#include "tests/toolkit/fixture.h"

namespace {

// Viewport 0 at 640 x 480: 64, 48 .. 575, 431, that is 511 x 383 pixels.
constexpr int X1 = 64, Y1 = 48, X2 = 575, Y2 = 431;

struct TicNumber {
    int column;  // viewport pixel of the tic (x numbers) or row (y numbers)
    const char* text;
};

class AxesTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        Open("key Enter\n");
        UseViewport(0);
    }

    // Columns of a viewport (0 by default) lit on one of its rows.
    static std::vector<int> LitColumns(int row, PixelRect v = Viewport0) {
        std::vector<int> columns;
        for (int x = v.x1; x <= v.x2; ++x)
            if (SurfacePixel(x, v.y1 + row) > 0) columns.push_back(x - v.x1);
        return columns;
    }

    // Rows of a viewport (0 by default) lit on one of its columns.
    static std::vector<int> LitRows(int column, PixelRect v = Viewport0) {
        std::vector<int> rows;
        for (int y = v.y1; y <= v.y2; ++y)
            if (SurfacePixel(v.x1 + column, y) > 0) rows.push_back(y - v.y1);
        return rows;
    }

    // The numbers below the viewport (0 by default) and left of it are exactly these texts,
    // drawn with the x numbers centred 6 pixels under the bottom edge and the y numbers
    // right-aligned 5 pixels left of the left edge; an empty text is a tic left unnumbered.
    static void ExpectNumbers(const std::vector<TicNumber>& xNumbers,
                              const std::vector<TicNumber>& yNumbers, PixelRect v = Viewport0) {
        const std::vector<uint8_t> drawn = FramebufferCopy();
        ClearGraphicsScreen();
        SetTextAnchor(AnchorCentre, AnchorTop);
        for (const TicNumber& n : xNumbers) DrawTextAt(v.x1 + n.column, v.y2 + 6, n.text);
        SetTextAnchor(AnchorRight, AnchorCentre);
        for (const TicNumber& n : yNumbers) DrawTextAt(v.x1 - 5, v.y1 + n.column, n.text);
        const std::vector<uint8_t> expected = FramebufferCopy();
        const int w = SurfaceWidth();
        for (int y = 0; y < SurfaceHeight(); ++y)
            for (int x = 0; x < w; ++x) {
                const bool numberBand = y > v.y2 + 4 || (x < v.x1 && y >= 21);
                if (numberBand) {
                    ASSERT_EQ(drawn[y * w + x], expected[y * w + x]) << "pixel " << x << "," << y;
                }
            }
    }

    static constexpr PixelRect Viewport0 = {X1, Y1, X2, Y2};
};

TEST_F(AxesTest, XTicsEvery10From0To40) {
    MakeScale(1, 0, 40, 0, 1);
    DrawAxes(0, 0, 10, 0.5);
    const std::vector<int> tics = {0, 128, 256, 383, 511};  // 127.75, 255.5 (even), 383.25
    EXPECT_EQ(LitColumns(379), tics);                       // lower tics: rows 375 to 383
    EXPECT_EQ(LitColumns(4), tics);                         // upper tics: rows 0 to 8
    EXPECT_EQ(LitColumns(100), std::vector<int>{0});        // the vertical axis at x 0
    EXPECT_EQ(LitRows(5),
              (std::vector<int>{0, 192, 383}));  // y tics at 0, 0.5 and 1 along the left edge
    ExpectNumbers({{0, "  0"}, {128, " 10"}, {256, " 20"}, {383, " 30"}, {511, " 40"}},
                  {{383, " 0.0"}, {192, " 0.5"}, {0, " 1.0"}});
}

TEST_F(AxesTest, ExactlyOneHundredIntervalsAreDrawn) {
    MakeScale(1, 0, 1000, 0, 1);
    const std::string trace = Output([] { DrawAxes(0, 0, 10, 1); });
    EXPECT_EQ(trace, "");
    EXPECT_EQ(LitColumns(379).size(), 101u);
}

TEST_F(AxesTest, TooManyTicsAreReportedAndNothingIsDrawn) {
    struct Case {
        double xTic, yTic;
    };
    for (const Case c : {Case{9.9, 1}, Case{10, 0.0099}, Case{0, 1}, Case{10, 0}}) {
        ResetPlatform();
        ResetToolkit();
        ResetPlot();
        Open("key Enter\n");
        UseViewport(0);
        MakeScale(1, 0, 1000, 0, 1);
        const std::string trace = Output([&] { DrawAxes(0, 0, c.xTic, c.yTic); });
        EXPECT_EQ(trace, "message Error in ticSize or Scale Selection\n")
            << c.xTic << " " << c.yTic;
        EXPECT_EQ(CountLit({0, 21, 639, 479}), 0);  // only the message bar
        EXPECT_FALSE(KeyWaiting());                 // the key was taken
    }
}

// Drawn again, the axes of the current scale restore what was erased of them and add
// nothing; a refusal is not shown again, and a scale defined anew has no axes to restore.
TEST_F(AxesTest, AxesDrawnAgainAreTheAxesLastDrawnUnderTheScale) {
    MakeScale(1, 0, 40, 0, 1);
    DrawAxes(0, 0, 10, 0.5);
    const std::vector<uint8_t> drawn = FramebufferCopy();
    SetDrawColour(0);
    DrawLine(0, 100, 511, 100);  // erases across the vertical axis
    DrawLine(0, 380, 511, 380);  // and the lower x tics
    SetDrawColour(15);
    UseViewport(0);
    RedrawAxes();
    EXPECT_EQ(FramebufferCopy(), drawn);

    MakeScale(1, 0, 40, 0, 1);
    ClearGraphicsScreen();
    UseViewport(0);
    EXPECT_EQ(Output(RedrawAxes), "");
    EXPECT_EQ(CountLit({0, 0, 639, 479}), 0);

    MakeScale(2, 0, 1000, 0, 1);
    EXPECT_EQ(Output([] { DrawAxes(0, 0, 1, 1); }),
              "message Error in ticSize or Scale Selection\n");
    EXPECT_EQ(Output(RedrawAxes), "");
}

TEST_F(AxesTest, PendulumFrameOnMinusOneToOne) {
    MakeScale(7, -1, 1, -1, 1);
    DrawAxes(1, 1, 1, 1);
    EXPECT_EQ(LitColumns(100), std::vector<int>{511});  // vertical axis on the right edge
    EXPECT_EQ(LitRows(100), std::vector<int>{0});       // horizontal axis on the top edge
    EXPECT_EQ(LitColumns(379), (std::vector<int>{0, 256, 511}));
    EXPECT_EQ(LitRows(5), (std::vector<int>{0, 192, 383}));
    ExpectNumbers({{511, "  1"}, {256, "  0"}, {0, " -1"}},
                  {{0, "   1"}, {192, "   0"}, {383, "  -1"}});
}

TEST_F(AxesTest, NumbersWithDecimalsFollowTheTicSize) {
    MakeScale(1, 0, 0.1, 0, 1);
    DrawAxes(0, 0, 0.01, 0.1);
    std::vector<TicNumber> x;
    static const char* const hundredths[] = {"0.00", "0.01", "0.02", "0.03", "0.04", "0.05",
                                             "0.06", "0.07", "0.08", "0.09", "0.10"};
    static const char* const tenths[] = {" 0.0", " 0.1", " 0.2", " 0.3", " 0.4", " 0.5",
                                         " 0.6", " 0.7", " 0.8", " 0.9", " 1.0"};
    static const int columns[] = {0, 51, 102, 153, 204, 256, 307, 358, 409, 460, 511};
    for (int k = 0; k <= 10; ++k) x.push_back({columns[k], hundredths[k]});
    EXPECT_EQ(LitColumns(379).size(), 11u);
    EXPECT_EQ(LitRows(5).size(), 11u);
    std::vector<TicNumber> yRows;
    const std::vector<int> rows = LitRows(5);
    for (int k = 0; k <= 10; ++k) yRows.push_back({rows[10 - k], tenths[k]});
    ExpectNumbers(x, yRows);
}

// One axis of a tic table: the scale runs from min to max, the axes cross at min, and the
// numbers read from the lowest tic to the highest.
struct TicAxis {
    double min, max, ticSize;
    std::vector<const char*> texts;
};

struct TicTextCase {
    const char* name;
    TicAxis x, y;
};

void PrintTo(const TicTextCase& c, std::ostream* os) { *os << c.name; }

class TicTextTest : public AxesTest, public ::testing::WithParamInterface<TicTextCase> {};

// The numbers of an axis take one form: decimals while every one fits 5 characters so,
// otherwise a whole mantissa and a power of ten for all. A number that cannot be shown truly
// in 5 characters, or that would crowd the number written before it, is left out ("").
TEST_P(TicTextTest, EveryTicShowsItsTrueNumberOrNone) {
    const TicTextCase& c = GetParam();
    MakeScale(1, c.x.min, c.x.max, c.y.min, c.y.max);
    DrawAxes(c.x.min, c.y.min, c.x.ticSize, c.y.ticSize);
    const std::vector<int> columns = LitColumns(379);
    const std::vector<int> rows = LitRows(5);  // from the top down
    ASSERT_EQ(columns.size(), c.x.texts.size());
    ASSERT_EQ(rows.size(), c.y.texts.size());
    std::vector<TicNumber> x, y;
    for (size_t k = 0; k < columns.size(); ++k) x.push_back({columns[k], c.x.texts[k]});
    for (size_t k = 0; k < rows.size(); ++k) y.push_back({rows[rows.size() - 1 - k], c.y.texts[k]});
    ExpectNumbers(x, y);
}

INSTANTIATE_TEST_SUITE_P(
    Tics, TicTextTest,
    ::testing::Values(
        TicTextCase{"LongNegativesPutTheirAxisInPowersOfTen",
                    {-12000,
                     0,
                     1000,
                     {"-12e3", "", "-1e4", "-9e3", "-8e3", "-7e3", "-6e3", "-5e3", "-4e3", "-3e3",
                      "-2e3", "-1e3", "0"}},
                    {-20000, 0, 10000, {"-2e4", "-1e4", "0"}}},
        TicTextCase{"OneLongNumberPutsItsAxisInPowersOfTen",
                    {0,
                     100000,
                     10000,
                     {"0", "1e4", "2e4", "3e4", "4e4", "5e4", "6e4", "7e4", "8e4", "9e4", "1e5"}},
                    {10000, 50000, 10000, {"10000", "20000", "30000", "40000", "50000"}}},
        TicTextCase{"ThousandthsAroundZeroAllWithAPowerOfTen",
                    {-0.004,
                     0.004,
                     0.001,
                     {"-4e-3", "-3e-3", "-2e-3", "-1e-3", "0", "1e-3", "2e-3", "3e-3", "4e-3"}},
                    {0, 1, 0.5, {" 0.0", " 0.5", " 1.0"}}},
        TicTextCase{"EnergyOfAVeryHeavyPendulum",
                    {0, 20, 10, {"  0", " 10", " 20"}},
                    {0,
                     1e17,
                     1e16,
                     {"0", "1e16", "2e16", "3e16", "4e16", "5e16", "6e16", "7e16", "8e16", "9e16",
                      "1e17"}}},
        TicTextCase{"TimeUpToAMillion",
                    {0,
                     1e6,
                     1e5,
                     {"0", "1e5", "2e5", "3e5", "4e5", "5e5", "6e5", "7e5", "8e5", "9e5", "1e6"}},
                    {-2e7, 0, 1e7, {"-2e7", "-1e7", "0"}}},
        TicTextCase{"AxesFarFromZeroNumberOnlyWhatFits",
                    {1000, 1000.55, 0.1, {"1e3", "", "", "", "", ""}},
                    {1e6, 1.5e6, 1e5, {"1e6", "11e5", "12e5", "13e5", "14e5", "15e5"}}},
        TicTextCase{"HugeValuesInANarrowRangeNumberOnlyWhatFits",
                    {0, 1, 0.5, {"0.0", "0.5", "1.0"}},
                    {1e18, 1.05e18, 1e16, {"1e18", "", "", "", "", ""}}}),
    [](const testing::TestParamInfo<TicTextCase>& info) { return std::string(info.param.name); });

// Far from zero the numbers of neighbouring tics may have no true text of 5 characters:
// 1e30 + 1e15 and 1e308 - 1e292 are left out rather than read as their neighbours.
TEST_F(AxesTest, NeighbouringNumbersNeverReadTheSame) {
    MakeScale(1, 1e30 - 1e15, 1e30 + 1e15, 0, 1);
    DrawAxes(1e30 - 1e15, 0, 1e15, 0.5);
    ExpectNumbers({{0, ""}, {256, "1e30"}, {511, ""}}, {{383, " 0.0"}, {192, " 0.5"}, {0, " 1.0"}});

    ClearGraphicsScreen();
    UseViewport(0);
    MakeScale(1, 0, 1, 1e308 - 1e292, 1e308 + 1e292);
    DrawAxes(0, 1e308 - 1e292, 0.5, 1e292);
    ExpectNumbers({{0, "0.0"}, {256, "0.5"}, {511, "1.0"}}, {{383, ""}, {192, "1e308"}, {0, ""}});
}

// Where the numbers of 0.1 tics do not fit side by side, or one above the other, every
// second number is left out; every tic keeps its mark.
TEST_F(AxesTest, NumbersThatWouldCrowdTheOneBeforeThemAreLeftOut) {
    MakeViewport(1, 0.2, 0.5, 0.4, 0.5);  // 128, 240 .. 320, 287: 192 x 47 pixels
    const PixelRect v = {128, 240, 320, 287};
    UseViewport(1);
    MakeScale(1, -0.5, 0.5, -0.4, 0.4);
    DrawAxes(0, 0, 0.1, 0.1);
    const std::vector<int> columns = LitColumns(46, v);
    const std::vector<int> rows = LitRows(1, v);  // from the top down
    ASSERT_EQ(columns.size(), 11u);
    ASSERT_EQ(rows.size(), 9u);
    const char* const xTexts[] = {"", "-0.4", "", "-0.2", "", "0.0", "", "0.2", "", "0.4", ""};
    const char* const yTexts[] = {"-0.4", "", "-0.2", "", " 0.0", "", " 0.2", "", " 0.4"};
    std::vector<TicNumber> x, y;
    for (size_t k = 0; k < columns.size(); ++k) x.push_back({columns[k], xTexts[k]});
    for (size_t k = 0; k < rows.size(); ++k) y.push_back({rows[rows.size() - 1 - k], yTexts[k]});
    ExpectNumbers(x, y, v);
}

// A label on the left of a viewport moves left of y numbers of 5 characters, which reach
// under its usual place, so that no minus sign is hidden; beside shorter numbers it stays.
TEST_F(AxesTest, ALeftLabelKeepsClearOfTheYNumbers) {
    MakeScale(1, 0, 1, -0.02, 0);
    DrawAxes(0, 0, 0.5, 0.01);
    const int numbersLeft = X1 - 5 - 5 * 8;  // "-0.02" ends 5 pixels left of the edge
    const std::vector<uint8_t> numbers = FramebufferCopy();
    SetDrawColour(12);
    LabelViewport(0, "Angular Momentum");
    EXPECT_EQ(CountColour({numbersLeft - 1, 0, 639, 479}, 12), 0);
    EXPECT_GT(CountColour({0, 0, numbersLeft - 2, 479}, 12), 0);
    const std::vector<uint8_t> labelled = FramebufferCopy();
    for (size_t i = 0; i < numbers.size(); ++i)
        if (numbers[i] != 0) {
            ASSERT_EQ(labelled[i], numbers[i]) << "pixel " << i;
        }

    ClearGraphicsScreen();
    PaintViewport(0);
    MakeScale(1, 0, 1, 0, 0.1);
    DrawAxes(0, 0, 0.5, 0.01);
    SetDrawColour(12);
    LabelViewport(0, "Angular Momentum");  // centred 42 pixels left of the edge, at 22
    EXPECT_GT(CountColour({18, 0, 25, 479}, 12), 0);
    EXPECT_EQ(CountColour({0, 0, 17, 479}, 12), 0);
}

// Below a thousandth every tic shows a distinct, true number within 5 characters: a whole
// mantissa and a power of ten.
TEST_F(AxesTest, TicsSmallerThanAThousandthShowDistinctTrueNumbers) {
    MakeScale(1, 0, 0.001, -0.0002, 0);
    DrawAxes(0, 0, 0.0005, 0.0001);
    ExpectNumbers({{0, "0"}, {256, "5e-4"}, {511, "1e-3"}},
                  {{0, "0"}, {192, "-1e-4"}, {383, "-2e-4"}});

    ClearGraphicsScreen();
    UseViewport(0);
    MakeScale(1, -0.0001, 0.0001, 0, 1);
    DrawAxes(0, 0, 0.00002, 0.5);
    static const char* const texts[] = {"-1e-4", "-8e-5", "-6e-5", "-4e-5", "-2e-5", "0",
                                        "2e-5",  "4e-5",  "6e-5",  "8e-5",  "1e-4"};
    const std::vector<int> columns = LitColumns(379);
    ASSERT_EQ(columns.size(), 11u);
    std::vector<TicNumber> x;
    for (int k = 0; k < 11; ++k) x.push_back({columns[k], texts[k]});
    ExpectNumbers(x, {{383, " 0.0"}, {192, " 0.5"}, {0, " 1.0"}});
}

struct PlacedText {
    int left, top;  // screen pixel of the text's top-left corner
    const char* text;
};

// Viewport 1 reaches to 38 pixels from the left edge, to the right edge and to 10 pixels from
// the bottom: a y number of 5 characters, the last x number and the x numbers' bottom rows
// would leave the screen, so they are moved inward just enough; the others keep their places.
TEST_F(AxesTest, EveryNumberIsShownWholeAtTheScreensEdges) {
    MakeViewport(1, 0.06, 1, 0.02, 0.9);  // 38, 48 .. 639, 469
    PaintViewport(1);
    MakeScale(1, 0, 20, -4000, 1000);
    DrawAxes(0, 0, 10, 1000);
    const PlacedText expected[] = {
        {26, 472, "  0"},  {326, 472, " 10"}, {616, 472, " 20"},  // centred on 38, 338, 639
        {1, 44, "1000"},   {1, 128, "   0"},  {0, 212, "-1000"},
        {0, 297, "-2000"}, {0, 381, "-3000"}, {0, 465, "-4000"},  // right-aligned on 33
    };
    const std::vector<uint8_t> drawn = FramebufferCopy();
    ClearGraphicsScreen();
    for (const PlacedText& t : expected) DrawTextAt(t.left, t.top, t.text);
    const std::vector<uint8_t> wanted = FramebufferCopy();
    const int w = SurfaceWidth();
    for (int y = 0; y < SurfaceHeight(); ++y)
        for (int x = 0; x < w; ++x)
            if (x < 38 || y > 469) {
                ASSERT_EQ(drawn[y * w + x], wanted[y * w + x]) << "pixel " << x << "," << y;
            }
}

TEST_F(AxesTest, NegativeTicSizeDrawsTheAxisButNoTics) {
    MakeScale(1, 0, 40, 0, 1);
    DrawAxes(20, 0.5, -10, 0.5);
    EXPECT_EQ(LitColumns(379), std::vector<int>{256});  // only the vertical axis
    EXPECT_EQ(LitColumns(192).size(), 512u);            // the horizontal axis
    EXPECT_EQ(LitRows(5), (std::vector<int>{0, 192, 383}));
    ExpectNumbers({}, {{383, " 0.0"}, {192, " 0.5"}, {0, " 1.0"}});
}

// The marks below the minimum sit on the edge without numbers, which would read false there.
TEST_F(AxesTest, CrossingBelowTheMinimumPutsMarksOnTheEdge) {
    MakeScale(1, 0, 40, 0, 1);
    DrawAxes(-20, -1, 10, 0.5);
    EXPECT_EQ(LitColumns(379), (std::vector<int>{0, 128, 256, 383, 511}));
    EXPECT_EQ(LitRows(5), (std::vector<int>{0, 192, 383}));
    ExpectNumbers({{0, "  0"}, {128, " 10"}, {256, " 20"}, {383, " 30"}, {511, " 40"}},
                  {{383, " 0.0"}, {192, " 0.5"}, {0, " 1.0"}});
}

TEST_F(AxesTest, PassesEndWhenTheStepNoLongerMovesOrTheCrossingIsFarAway) {
    MakeScale(1, 0, 1, 0, 1);
    DrawAxes(1e20, 1e20, 0.5, 0.5);  // 1e20 - 0.5 == 1e20
    EXPECT_EQ(LitColumns(100), std::vector<int>{511});
    ClearGraphicsScreen();
    UseViewport(0);
    DrawAxes(-1e9, -1e9, 0.5, 0.5);  // marks clamped onto the left and bottom edges
    EXPECT_EQ(LitColumns(100).front(), 0);
    EXPECT_EQ(LitRows(100).back(), 383);
}

}  // namespace
