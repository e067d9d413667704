// The value of a number field's text: the strtod scanner of the web build gives exactly what
// std::from_chars gives, at the edges of a double's range too.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <version>

#include "toolkit/ui/decimal_scan.h"

namespace {

struct DecimalCase {
    const char* name;
    const char* text;
};

const DecimalCase decimalCases[] = {
    {"ATenth", "0.1"},
    {"APlusSign", "+2.5"},
    {"MinusZero", "-0"},
    {"ZeroWithAHugeExponent", "0e999"},
    {"ThirtyDigits", "123456789012345678901234567890"},
    {"LargestDouble", "1.7976931348623157e308"},
    {"JustBelowOverflowRoundsDown", "1.7976931348623158e308"},
    {"JustAboveTheLargest", "1.7976931348623159e308"},
    {"FarBeyondTheRange", "-1e400"},
    {"SmallestNormal", "2.2250738585072014e-308"},
    {"ASubnormal", "1e-310"},
    {"SmallestSubnormal", "4.9e-324"},
    {"BelowHalfTheSmallestSubnormal", "2e-324"},
    {"FarTooSmallNegative", "-1e-400"},
    {"CapitalExponent", "6.02E23"},
    {"NoDigitsAfterThePoint", "7."},
};

// Names the case in the test list instead of its bytes.
void PrintTo(const DecimalCase& c, std::ostream* os) { *os << c.name; }

class DecimalScanTest : public testing::TestWithParam<DecimalCase> {};

// Bit for bit: the sign of a zero counts.
bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_P(DecimalScanTest, StrtodGivesWhatFromCharsGives) {
#if !defined(__cpp_lib_to_chars)
    GTEST_SKIP() << "this C++ library has no std::from_chars for double: both scanners are strtod";
#endif
    double expected = -99.0, actual = -99.0;
    const bool expectedOk = DecimalValue(GetParam().text, expected);
    const bool actualOk = DecimalValueByStrtod(GetParam().text, actual);
    EXPECT_EQ(actualOk, expectedOk);
    if (expectedOk) {
        EXPECT_TRUE(SameDouble(actual, expected)) << expected << " vs " << actual;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, DecimalScanTest, testing::ValuesIn(decimalCases),
                         [](const testing::TestParamInfo<DecimalCase>& info) {
                             return std::string(info.param.name);
                         });

// What the scanner of this build gives at the edges (holds for both scanners).
TEST(DecimalValueTest, ReadsTooSmallAsPlusZeroAndRefusesTooLarge) {
    double value = -1.0;
    ASSERT_TRUE(DecimalValue("-1e-400", value));
    EXPECT_TRUE(SameDouble(value, 0.0));
    ASSERT_TRUE(DecimalValue("-0", value));
    EXPECT_TRUE(std::signbit(value));
    EXPECT_FALSE(DecimalValue("1e400", value));
    ASSERT_TRUE(DecimalValue("1e-310", value));
    EXPECT_GT(value, 0.0);
}

}  // namespace
