// Automatic scaling: power-of-ten spacing, bounds widened outward, the crossing point, the
// degenerate range, and data or extents that are not finite.
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/toolkit/fixture.h"

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr int X1 = 64, Y1 = 48, X2 = 575;  // viewport 0: 511 x 383 pixels

class AutoScaleTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        Open("key Enter\n");
    }

    // Columns of viewport 0 lit on one of its rows.
    static std::vector<int> LitColumns(int row) {
        std::vector<int> columns;
        for (int x = X1; x <= X2; ++x)
            if (SurfacePixel(x, Y1 + row) > 0) columns.push_back(x - X1);
        return columns;
    }

    // True when the whole height of a column of viewport 0 is lit (an axis line).
    static bool FullColumn(int column) {
        return CountLit({X1 + column, Y1, X1 + column, Y1 + 383}) == 384;
    }
};

struct FitCase {
    double lo, hi;
    double spacing;
    double min, max;
    double cross;
};

const FitCase fitCases[] = {
    {0, 37, 10, 0, 40, 0},      {0, 40, 10, 0, 40, 0},          {0, 10, 1, 0, 10, 0},
    {0, 100, 10, 0, 100, 0},    {0, 101, 100, 0, 200, 0},       {-2.3, 7.9, 10, -10, 10, 0},
    {-0.52, 0.48, 1, -1, 1, 0}, {0.2, 0.7, 0.1, 0.2, 0.7, 0.2}, {-37, -3, 10, -40, 0, 0},
    {5, 5, 1, 4, 6, 4},         {2.5, 2.5, 1, 2, 3, 2},
};

TEST_F(AutoScaleTest, FitsPowerOfTenBoundsAndCrossesAtZeroWhenInside) {
    for (const FitCase& c : fitCases) {
        ClearGraphicsScreen();
        UseViewport(0);
        CurveArray xs, ys;
        xs[1] = c.lo, xs[2] = c.hi;
        ys[1] = c.hi, ys[2] = c.lo;  // the same extent on y
        AutoScale(3, xs, ys, 2);
        const Scale& s = TavolinPlot.scales[3];
        EXPECT_EQ(TavolinPlot.CurrentScale, 3);
        EXPECT_NEAR(s.xMin, c.min, 1e-12) << c.lo << ".." << c.hi;
        EXPECT_NEAR(s.xMax, c.max, 1e-12) << c.lo << ".." << c.hi;
        EXPECT_NEAR(s.yMin, c.min, 1e-12) << c.lo << ".." << c.hi;
        EXPECT_NEAR(s.yMax, c.max, 1e-12) << c.lo << ".." << c.hi;
        // the vertical axis at the crossing point; one tic per spacing along the bottom edge
        const double range = c.max - c.min;
        EXPECT_TRUE(FullColumn(static_cast<int>(std::nearbyint(511 * (c.cross - c.min) / range))))
            << c.lo << ".." << c.hi;
        const std::vector<int> tics = LitColumns(380);
        ASSERT_EQ(tics.size(), static_cast<size_t>(std::nearbyint(range / c.spacing)) + 1)
            << c.lo << ".." << c.hi;
        EXPECT_EQ(tics[1], std::nearbyint(511 * c.spacing / range)) << c.lo << ".." << c.hi;
    }
}

TEST_F(AutoScaleTest, OnlyPoints1ToNAreLookedAt) {
    CurveArray xs, ys;
    xs[1] = 5, ys[1] = 5;
    xs[2] = 100, ys[2] = -100;
    UseViewport(0);
    AutoScale(1, xs, ys, 1);  // point 1 alone
    EXPECT_EQ(TavolinPlot.scales[1].xMin, 4);
    EXPECT_EQ(TavolinPlot.scales[1].xMax, 6);
    AutoScale(1, xs, ys, 0);  // below 2: point 1 still counts
    EXPECT_EQ(TavolinPlot.scales[1].yMax, 6);
    for (int i = 1; i <= CurveCapacity; ++i) xs[i] = i, ys[i] = -i;
    AutoScale(2, xs, ys, 100000);  // never past point 401
    EXPECT_EQ(TavolinPlot.scales[2].xMin, 0);
    EXPECT_EQ(TavolinPlot.scales[2].xMax, 500);
    EXPECT_EQ(TavolinPlot.scales[2].yMin, -500);
}

TEST_F(AutoScaleTest, ValuesThatAreNotFiniteArePassedOver) {
    CurveArray xs, ys;
    const double values[] = {std::nan(""), 3, Infinity, 7, -Infinity};
    for (int i = 1; i <= 5; ++i) xs[i] = values[i - 1], ys[i] = std::nan("");
    UseViewport(0);
    AutoScale(4, xs, ys, 5);
    const Scale& s = TavolinPlot.scales[4];
    EXPECT_EQ(s.xMin, 3);
    EXPECT_EQ(s.xMax, 7);
    EXPECT_EQ(s.yMin, -1);  // no finite y at all
    EXPECT_EQ(s.yMax, 1);
    EXPECT_TRUE(FullColumn(0));  // 0 outside 3..7: the axis on the left edge
}

struct BoundsCase {
    double xLo, xHi;
    double xMin, xMax;
};

const BoundsCase boundsCases[] = {
    {std::nan(""), 5, 4, 6},  // a non-finite end takes the other one
    {7, Infinity, 6, 8},
    {-Infinity, std::nan(""), -1, 1},
    {7, 2, 2, 7},  // given the wrong way round
};

TEST_F(AutoScaleTest, BoundsGivenByTheCallerAreMadeUsable) {
    for (const BoundsCase& c : boundsCases) {
        UseViewport(0);
        const std::string trace = Output([&] { AutoScaleBounds(5, c.xLo, c.xHi, 0, 1); });
        const Scale& s = TavolinPlot.scales[5];
        EXPECT_EQ(s.xMin, c.xMin) << c.xLo << ".." << c.xHi;
        EXPECT_EQ(s.xMax, c.xMax) << c.xLo << ".." << c.xHi;
        EXPECT_EQ(trace, "") << c.xLo << ".." << c.xHi;  // axes drawn without complaint
    }
}

TEST_F(AutoScaleTest, HugeExtentsGiveFiniteBounds) {
    UseViewport(0);
    const std::string trace = Output([] { AutoScaleBounds(5, -1e308, 1e308, -Infinity, 1e308); });
    const Scale& s = TavolinPlot.scales[5];
    for (double bound : {s.xMin, s.xMax, s.yMin, s.yMax})
        EXPECT_TRUE(std::isfinite(bound)) << bound;
    EXPECT_LT(s.xMin, s.xMax);
    EXPECT_LT(s.yMin, s.yMax);
    EXPECT_EQ(trace, "");  // the axes were drawn
}

struct LargeCase {
    const char* name;
    double lo, hi;
};

const LargeCase largeCases[] = {
    {"all equal beyond 2^53", 1e16, 1e16},
    {"energies of a heavy bob", 0, 4.9e17},
    {"wide and far from zero", -3e20, 7e25},
    {"all equal near the top of the reals", 1e300, 1e300},
    {"nearly the whole range of the reals", -8e307, 8e307},
    {"up to the largest real", 0, DBL_MAX},
};

// Finite data of any size get a scale that holds them, with axes drawn: equal values in the
// middle of the viewport, different ones at different pixels.
TEST_F(AutoScaleTest, FitsFiniteDataOfAnySize) {
    for (const LargeCase& c : largeCases) {
        SCOPED_TRACE(c.name);
        ClearGraphicsScreen();
        UseViewport(0);
        CurveArray xs, ys;
        xs[1] = c.lo, xs[2] = c.hi;
        ys[1] = c.hi, ys[2] = c.lo;
        const std::string trace = Output([&] { AutoScale(7, xs, ys, 2); });
        EXPECT_EQ(trace, "");
        const Scale& s = TavolinPlot.scales[7];
        EXPECT_TRUE(std::isfinite(s.xMax - s.xMin));
        EXPECT_LE(s.xMin, c.lo);
        EXPECT_GE(s.xMax, c.hi);
        EXPECT_LE(s.yMin, c.lo);
        EXPECT_GE(s.yMax, c.hi);
        int16_t loX, loY, hiX, hiY;
        WorldToScreen(c.lo, c.lo, loX, loY);
        WorldToScreen(c.hi, c.hi, hiX, hiY);
        if (c.lo == c.hi) {
            EXPECT_EQ(loX, 256);
            EXPECT_EQ(loY, 192);
        } else {
            EXPECT_LT(loX, hiX);
            EXPECT_GT(loY, hiY);
        }
    }
}

TEST_F(AutoScaleTest, TinyExtentIsWidenedAndItsTicsRefused) {
    UseViewport(0);
    const std::string trace = Output([] { AutoScaleBounds(6, 1, 1 + 1e-7, 0, 1); });
    EXPECT_EQ(trace, "message Error in ticSize or Scale Selection\n");
    EXPECT_NEAR(TavolinPlot.scales[6].xMin, 0, 1e-6);
    EXPECT_NEAR(TavolinPlot.scales[6].xMax, 2, 1e-6);
    EXPECT_EQ(TavolinPlot.CurrentScale, 6);
}

TEST_F(AutoScaleTest, ScaleNumberOutsideTheTableIsFatal) {
    UseViewport(0);
    int status = 0;
    const std::string trace =
        Output([&] { status = EndStatus([] { AutoScaleBounds(20, 0, 1, 0, 1); }); });
    EXPECT_EQ(status, ExitFatal);
    EXPECT_EQ(trace, "message Error in scale number 20.  sNum must be less than 20.\n");
}

}  // namespace
