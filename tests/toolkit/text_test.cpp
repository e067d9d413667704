// Numbers as text, upper case, first character, and the fatal-error path.
#include <cmath>
#include <limits>
#include <string>

#include "support/test_names.h"
#include "tests/toolkit/fixture.h"

namespace {

struct NumStrCase {
    double x;
    int width;
    int decimals;
    const char* text;
};

const NumStrCase numStrCases[] = {
    {3, 2, 0, " 3"},
    {0.5, 5, 2, " 0.50"},
    {2.5, 1, 2, "2.50"},  // the width is a minimum, never a cut
    {7, 1, 0, "7"},
    {-3, 1, 0, "-3"},
    {25, 2, 0, "25"},
    {-12000, 4, 0, "-12000"},
    {0.125, 1, 2, "0.12"},  // an exact half rounds to even
    {0.375, 1, 2, "0.38"},
    {2.5, 1, 0, "2"},
    {3.5, 1, 0, "4"},
    {1.2345, 4, 3, "1.234"},  // 1.2345 is stored a little below the half
    {-0.04, 4, 1, " 0.0"},    // rounds to zero: no minus sign
    {-5e-17, 4, 1, " 0.0"},
    {0.05, 3, 2, "0.05"},
    {-0.2, 4, 1, "-0.2"},
    {std::nan(""), 1, 0, "?"},  // not a number: nothing numeric is shown
    {std::numeric_limits<double>::infinity(), 3, 1, "  ?"},
    {-std::numeric_limits<double>::infinity(), 1, 0, "?"},
    {5, -3, -2, "5"},  // a negative width or count of decimals counts as 0
};

class NumStrTable : public ::testing::TestWithParam<NumStrCase> {};

TEST_P(NumStrTable, FixedPointPaddedOnTheLeft) {
    const NumStrCase& c = GetParam();
    EXPECT_EQ(NumStr(c.x, c.width, c.decimals), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumStrTable, ::testing::ValuesIn(numStrCases),
                         [](const testing::TestParamInfo<NumStrCase>& info) {
                             const NumStrCase& c = info.param;
                             return NumberName(c.x) + "Width" + NumberName(c.width) + "Decimals" +
                                    NumberName(c.decimals);
                         });

TEST(NumStr, HugeValuesGiveAtMost80Digits) {
    for (double x :
         {1e300, -1e300, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()}) {
        const std::string text = NumStr(x, 1, 0);
        ASSERT_EQ(text.size(), 80u) << x;
        EXPECT_EQ(text.find_first_not_of("-0123456789"), std::string::npos) << text;
        EXPECT_EQ(text[0] == '-', x < 0) << text;
    }
    EXPECT_EQ(NumStr(1, 200, 0).size(), 80u);
    EXPECT_EQ(NumStr(1, 1, 200), "1." + std::string(78, '0'));
}

TEST(UpperCaseText, OnlySmallLettersChange) {
    std::string text = "abc XYZ 0-9 +_{}~ zq";
    UpperCaseText(text);
    EXPECT_EQ(text, "ABC XYZ 0-9 +_{}~ ZQ");

    std::string empty;
    UpperCaseText(empty);
    EXPECT_EQ(empty, "");

    std::string accented = "\xe9t\xe9";  // bytes above 127 are not letters a-z
    UpperCaseText(accented);
    EXPECT_EQ(accented, "\xe9T\xe9");
}

TEST(UpperCaseText, KeepsAtMost80Characters) {
    std::string text(100, 'q');
    UpperCaseText(text);
    EXPECT_EQ(text, std::string(80, 'Q'));
}

TEST(FirstChar, GivesTheFirstCharacter) {
    EXPECT_EQ(FirstChar("Xyz"), 'X');
    EXPECT_EQ(FirstChar(" "), ' ');
    EXPECT_EQ(FirstChar(""), '\0');
}

using FatalErrorTest = ToolkitTest;

TEST_F(FatalErrorTest, ShowsTheFirst80CharactersWaitsForAKeyAndEndsWithStatus1) {
    Open("key Enter\n");
    const std::string message = std::string(80, 'E') + std::string(20, 'x');
    int barColourDuringWait = -1;
    SetEventHook([&] { barColourDuringWait = SurfacePixel(3, 5); });
    int status = 0;
    const std::string trace = Output([&] { status = EndStatus([&] { FatalError(message); }); });
    EXPECT_EQ(status, ExitFatal);
    EXPECT_NE(trace.find("message " + std::string(80, 'E') + "\n"), std::string::npos) << trace;
    EXPECT_EQ(trace.find('x'), std::string::npos);
    EXPECT_EQ(barColourDuringWait, Tavolin.BarColour);  // the bar was up while the key was awaited
    EXPECT_FALSE(GraphicsOpen());                       // the program's end closed the screen
}

TEST_F(FatalErrorTest, WithoutAKeyTheScriptRunsOutFirst) {
    Open("");
    EXPECT_EQ(EndStatus([] { FatalError("no key"); }), ExitScriptUsedUp);
}

}  // namespace
