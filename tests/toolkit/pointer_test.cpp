// pointer_test.cpp - the pointer turned into world coordinates, and waiting for a click.
#include <string>

#include "screen_fixture.h"

namespace {

// Viewport 1 spans pixels (100, 50) to (300, 250); scale 2 spans x -1..1 and y 0..10.
void DefineSample() {
    TavolinPlot.viewports[1] = {100, 50, 300, 250};
    TavolinPlot.scales[2] = {-1.0, 0.0, 1.0, 10.0};
}

}  // namespace

class PointerTest : public ScreenTest {
protected:
    // Moves the pointer to (mx, my) and reads it in viewport 1 with scale 2.
    void PointAt(int mx, int my, bool mouse = true) {
        OpenScreen("move " + std::to_string(mx) + " " + std::to_string(my) + "\nkey a", mouse);
        Step();
        DefineSample();
        const int count = MouseShowCount();
        PointerToWorld(x, y, 1, 2, inside);
        EXPECT_EQ(MouseShowCount(), count);
    }

    double x = 99.0;
    double y = 99.0;
    bool inside = true;
};

TEST_F(PointerTest, CornersMapToTheScaleBoundsAndOnePastIsOutside) {
    struct Case {
        int mx, my;
        double x, y;
        bool inside;
    };
    const Case cases[] = {
        {100, 50, -1.0, 10.0, true},    // top-left pixel
        {300, 250, 1.0, 0.0, true},     // bottom-right pixel
        {200, 150, 0.0, 5.0, true},     // centre
        {301, 250, 1.01, 0.0, false},   // one past the right edge
        {300, 251, 1.0, -0.05, false},  // one below the bottom edge
        {99, 50, -1.01, 10.0, false},   // one before the left edge
        {100, 49, -1.0, 10.05, false},  // one above the top edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mx) + "," + std::to_string(c.my));
        PointAt(c.mx, c.my);
        EXPECT_NEAR(x, c.x, 1e-12);
        EXPECT_NEAR(y, c.y, 1e-12);
        EXPECT_EQ(inside, c.inside);
        TearDown();
    }
}

TEST_F(PointerTest, WithoutMouseNothingIsInside) {
    PointAt(200, 150, false);
    EXPECT_FALSE(inside);
    EXPECT_EQ(x, 99.0);
    EXPECT_EQ(y, 99.0);
}

TEST_F(PointerTest, AViewportWithoutWidthOrHeightHasNothingInside) {
    for (const Viewport flat : {Viewport{100, 50, 100, 250}, Viewport{100, 50, 300, 50}}) {
        PointAt(100, 50);
        TavolinPlot.viewports[3] = flat;
        inside = true;
        PointerToWorld(x, y, 3, 2, inside);
        EXPECT_FALSE(inside);
        EXPECT_EQ(x, -1.0) << "left from the reading before";
        TearDown();
    }
}

TEST_F(PointerTest, WaitClickReturnsOnTheRelease) {
    OpenScreen("click 5 5\nmove 7 7\nkey a");
    const int count = MouseShowCount();
    EXPECT_EQ(EndStatus([] { WaitClick(); }), Returned);
    EXPECT_EQ(MouseShowCount(), count);
    EXPECT_FALSE(KeyWaiting()) << "nothing after the click was taken";
}

TEST_F(PointerTest, AButtonAlreadyDownCountsAsThePress) {
    OpenScreen("press 5 5\nkey a\nrelease 6 6");
    Step();
    EXPECT_EQ(EndStatus([] { WaitClick(); }), Returned);
    int mx = 0, my = 0, buttons = 1;
    ReadMouse(mx, my, buttons);
    EXPECT_EQ(buttons, 0);
    EXPECT_EQ(mx, 6);
}

TEST_F(PointerTest, WaitClickWaitsForTheWholeClick) {
    OpenScreen("press 5 5");
    EXPECT_EQ(EndStatus([] { WaitClick(); }), ExitScriptUsedUp);
}

TEST_F(PointerTest, WithoutMouseWaitClickReturnsAtOnce) {
    OpenScreen("", false);
    EXPECT_EQ(EndStatus([] { WaitClick(); }), Returned);
}
