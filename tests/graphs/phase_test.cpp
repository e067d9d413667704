// phase_test.cpp - the phase page when nothing moves: widened scales, the phase curve as
// one point, and the pendulum hanging straight down in its box.
#include <cstdlib>

#include "graphs_fixture.h"

namespace {

struct ScaleCase {
    int sNum;
    double xMin, xMax, yMin, yMax;
};

// Angles and angular momenta of a resting pendulum are widened to -1..1; t runs 0..20.
TEST_F(GraphsTest, RestingPendulumScales) {
    Start();
    Run(0, 0, 0);
    DrawGraphPage(PhasePage);
    for (const ScaleCase& c : {ScaleCase{4, -1, 1, -1, 1}, ScaleCase{5, -1, 1, 0, 20},
                               ScaleCase{6, 0, 20, -1, 1}, ScaleCase{7, -1, 1, -1, 1}}) {
        const Scale& s = TavolinPlot.scales[c.sNum];
        EXPECT_DOUBLE_EQ(s.xMin, c.xMin) << "scale " << c.sNum;
        EXPECT_DOUBLE_EQ(s.xMax, c.xMax) << "scale " << c.sNum;
        EXPECT_DOUBLE_EQ(s.yMin, c.yMin) << "scale " << c.sNum;
        EXPECT_DOUBLE_EQ(s.yMax, c.yMax) << "scale " << c.sNum;
    }
}

// The phase curve is a single point at the origin of viewport 4.
TEST_F(GraphsTest, RestingPhaseCurveIsOnePoint) {
    Start();
    Run(0, 0, 0);
    DrawGraphPage(PhasePage);
    const PixelRect& r = LayoutRect[4];
    EXPECT_EQ(SurfacePixel((r.x1 + r.x2 + 1) / 2, (r.y1 + r.y2) / 2), 11);
    const int belowTitle = CountColour({r.x1, r.y1 + 30, r.x2, r.y2}, 11);
    EXPECT_GE(belowTitle, 1);
    EXPECT_LE(belowTitle, 2);
}

// Rod and bob lie straight below the pivot at the centre of viewport 7, inside its box.
TEST_F(GraphsTest, RestingPendulumHangsStraightDown) {
    Start();
    Run(0, 0, 0);
    DrawGraphPage(PhasePage);
    const PixelRect& r = LayoutRect[7];
    const int pivotX = r.x1 + 64, pivotY = r.y1 + 48;  // world (0, 0)
    const int bobY = r.y1 + 88;                        // world (0, -0.85)
    for (int y = pivotY; y <= bobY; y++) EXPECT_EQ(SurfacePixel(pivotX, y), 15) << "row " << y;
    EXPECT_EQ(SurfacePixel(pivotX - 4, bobY), 15);
    EXPECT_EQ(SurfacePixel(pivotX + 4, bobY), 15);
    int white = 0;
    for (int y = r.y1 + 1; y < r.y2; y++) {
        for (int x = r.x1 + 1; x < r.x2; x++) {
            if (SurfacePixel(x, y) != 15) continue;
            white++;
            EXPECT_LE(std::abs(x - pivotX), 7) << x << "," << y;
            EXPECT_GE(y, pivotY) << x << "," << y;
        }
    }
    EXPECT_GT(white, 60);
    // The box is the grey outline of the viewport; its bottom edge stays clear of the bob.
    EXPECT_EQ(SurfacePixel(pivotX, r.y2), 7);
    EXPECT_EQ(SurfacePixel(r.x1, pivotY), 7);
}

}  // namespace
