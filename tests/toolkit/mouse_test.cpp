// mouse_test.cpp - presence, pointer visibility, readings and clicks through the driver.
#include <utility>
#include <vector>

#include "screen_fixture.h"

using MouseTest = ScreenTest;

// The values 7, 8 and 9 are markers: without a driver ReadMouse must leave its arguments as they
// were, and showing or hiding must not move the show count.
TEST_F(MouseTest, WithoutDriverNothingIsShownAndReadingsAreLeftAlone) {
    OpenScreen("move 100 50\nkey a\n", false);
    EXPECT_FALSE(InitMouse());
    EXPECT_FALSE(Tavolin.MousePresent);
    Step();
    const int count = MouseShowCount();
    ShowMouse();
    EXPECT_EQ(MouseShowCount(), count);
    HideMouse();
    EXPECT_EQ(MouseShowCount(), count);
    int x = 7, y = 8, buttons = 9;
    ReadMouse(x, y, buttons);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(buttons, 9);
    bool held = false;
    EXPECT_FALSE(PollClick(held, x, y));
}

// The show count stands for visibility: above zero the pointer is seen, at zero or below it is
// hidden. One ShowMouse after the reset must be enough to lift it above zero.
TEST_F(MouseTest, ResetFindsTheDriverWithThePointerHidden) {
    OpenScreen("");
    EXPECT_TRUE(InitMouse());
    EXPECT_TRUE(Tavolin.MousePresent);
    EXPECT_LE(MouseShowCount(), 0);
    ShowMouse();
    EXPECT_GT(MouseShowCount(), 0);
    HideMouse();
    EXPECT_LE(MouseShowCount(), 0);
}

// The key between the two pointer events separates the steps, so the first reading still has no
// button down.
TEST_F(MouseTest, ReadingGivesPositionAndButtons) {
    OpenScreen("move 100 50\nkey a\npress 3 4\n");
    Step();
    int x = -1, y = -1, buttons = -1;
    ReadMouse(x, y, buttons);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(100, 50));
    EXPECT_EQ(buttons, 0);
    Step();
    ReadMouse(x, y, buttons);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(3, 4));
    EXPECT_NE(buttons, 0);
}

// Keys between press and release give several readings with the button down.
TEST_F(MouseTest, ALongHeldButtonIsOneClickAtItsRelease) {
    // The variable held carries the button state from one PollClick to the next, so it lives
    // outside the loop. The loop has no exit of its own; EndStatus catches the end when the script
    // runs out. The click is reported at (20, 30), not where the press was.
    OpenScreen("press 10 10\nkey a\nkey b\nwait 500\nkey c\nrelease 20 30\n");
    std::vector<std::pair<int, int>> clicks;
    bool held = false;
    const int status = EndStatus([&] {
        for (;;) {
            int x = 0, y = 0;
            if (PollClick(held, x, y)) clicks.emplace_back(x, y);
            Step();
        }
    });
    EXPECT_EQ(status, ExitScriptUsedUp);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], std::make_pair(20, 30));
}
