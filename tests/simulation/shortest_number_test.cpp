// The run's parameter text writes each number in its fewest digits: the printf scanner of the
// web build gives exactly what std::to_chars gives.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <version>

#include "shortest_number.h"

namespace {

struct NumberCase {
    const char* name;
    double value;
};

const NumberCase numberCases[] = {
    {"Zero", 0.0},
    {"MinusZero", -0.0},
    {"ATenth", 0.1},
    {"AStartUpMass", 0.1 * 3},
    {"AWholeNumber", 5.0},
    {"TenThousandFixedOnATie", 10000.0},
    {"AHundredThousandScientific", 100000.0},
    {"ASmallStep", 0.025},
    {"FifteenMillionths", 1.5e-5},
    {"ThirdOfPi", 1.0471975511965976},
    {"NegativeLarge", -6.02e23},
    {"LargestDouble", std::numeric_limits<double>::max()},
    {"SmallestNormal", std::numeric_limits<double>::min()},
    {"SmallestSubnormal", std::numeric_limits<double>::denorm_min()},
    {"TwoToTheFiftyThree", 9007199254740992.0},
    {"SeventeenDigits", 0.30000000000000004},
    {"Infinity", std::numeric_limits<double>::infinity()},
    {"NegativeInfinity", -std::numeric_limits<double>::infinity()},
};

// Names the case in the test list instead of its bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class ShortestNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ShortestNumberTest, PrintfGivesWhatToCharsGives) {
#if !defined(__cpp_lib_to_chars)
    GTEST_SKIP() << "this C++ library has no std::to_chars for double: both are printf's";
#endif
    EXPECT_EQ(ShortestNumberTextByPrintf(GetParam().value), ShortestNumberText(GetParam().value));
}

// Holds for the texts of either way: they read back as the number.
TEST_P(ShortestNumberTest, ReadsBackAsTheSameNumber) {
    const double value = GetParam().value;
    const double back = std::strtod(ShortestNumberText(value).c_str(), nullptr);
    EXPECT_EQ(back, value);
    EXPECT_EQ(std::signbit(back), std::signbit(value));
}

INSTANTIATE_TEST_SUITE_P(Numbers, ShortestNumberTest, testing::ValuesIn(numberCases),
                         [](const testing::TestParamInfo<NumberCase>& info) {
                             return std::string(info.param.name);
                         });

// The forms the parameter text shows, in either build.
TEST(ShortestNumber, WritesTheShorterOfTheFixedAndScientificForms) {
    EXPECT_EQ(ShortestNumberText(0.1), "0.1");
    EXPECT_EQ(ShortestNumberText(5.0), "5");
    EXPECT_EQ(ShortestNumberText(10000.0), "10000");
    EXPECT_EQ(ShortestNumberText(100000.0), "1e+05");
    EXPECT_EQ(ShortestNumberText(1.5e-5), "1.5e-05");
    EXPECT_EQ(ShortestNumberText(-0.0), "-0");
}

}  // namespace
