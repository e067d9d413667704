// menu_test.cpp - the menu bar: keys, initials, clicks, the banner, wrapping, drawing and
// the strip erased at the end.
#include <string>
#include <vector>

#include "screen_fixture.h"

namespace {

// Six buttons: "echo" starts with a small letter, "Beta" and "Bravo" share an initial.
Menu SampleMenu(int current) {
    Menu menu;
    menu.count = 6;
    menu.current = static_cast<int16_t>(current);
    const char* labels[] = {"Alpha", "Beta", "Charlie", "Help", "echo", "Bravo"};
    for (int i = 1; i <= 6; ++i) menu.items[i] = labels[i - 1];
    return menu;
}

struct MenuCase {
    const char* name;
    int current;         // on entry
    const char* script;  // ends with the choice
    int chosen;          // current afterwards, or the status when nothing is chosen
};

// Pixel of button i's face, clear of its outline and text.
int FaceColour(int i) { return SurfacePixel(90 * i - 50 - 36, 6); }

}  // namespace

class MenuTest : public ScreenTest {
protected:
    // Runs the sample menu; the status of the run, and the menu in menu.
    int RunSample(int current, const std::string& script, bool mouse = true) {
        OpenScreen(script, mouse);
        menu = SampleMenu(current);
        const int count = MouseShowCount();
        const int status = EndStatus([&] { RunMenu(menu); });
        if (status == Returned) {
            EXPECT_EQ(MouseShowCount(), count);
        }
        return status;
    }

    Menu menu;
};

TEST_F(MenuTest, KeysMoveAndChoose) {
    const MenuCase cases[] = {
        {"enter chooses the highlight", 3, "key Enter", 3},
        {"right wraps from the last", 6, "key Right\nkey Enter", 1},
        {"left wraps from the first", 1, "key Left\nkey Enter", 6},
        {"up is previous", 3, "key Up\nkey Enter", 2},
        {"down is next", 2, "key Down\nkey Enter", 3},
        {"other special keys are next", 1, "key F5\nkey Home\nkey Del\nkey Enter", 4},
        {"current 0 opens on the last", 0, "key Enter", 6},
        {"current above the count opens on the first", 9, "key Enter", 1},
        {"capital initial", 1, "key C", 3},
        {"small initial", 1, "key c", 3},
        {"equal initials take the lower item", 1, "key b", 2},
        {"a small-letter label has no initial", 1, "key e\nkey E\nkey Enter", 1},
        {"space, tab and backspace are next", 1, "key Space\nkey Tab\nkey Backspace\nkey Enter", 4},
        {"esc and unmatched codes change nothing", 2, "key Esc\nkey z\nkey ~\nkey Enter", 2},
        {"F1 shows the banner and stays", 2, "key F1\nkey x\nkey Enter", 2},
        {"a cursor key after the banner is read as its scan code", 1, "key F1\nkey Up", 4},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunSample(c.current, c.script), Returned);
        EXPECT_EQ(menu.current, c.chosen);
        TearDown();
    }
}

// The owner's keys end the bar with the key and the highlight where it was; other keys act
// as before.
TEST_F(MenuTest, OwnersKeysEndTheBarWithTheKeyAndTheHighlightUnchanged) {
    struct OwnKeyCase {
        const char* name;
        const char* script;
        int key;     // afterwards
        int chosen;  // current afterwards
    };
    const OwnKeyCase cases[] = {
        {"a capital letter", "key K", 'K', 3},
        {"the small letter of it", "key z", 'Z', 3},
        {"a special key", "key F2", MenuSpecialKey(ScanF2), 3},
        {"a letter that is not the owner's", "key q\nkey Enter", 0, 3},
        {"an item's initial still chooses", "key a", 0, 1},
        {"the moves before count", "key Right\nkey K", 'K', 4},
    };
    for (const OwnKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScreen(c.script, true);
        menu = SampleMenu(3);
        menu.ownKeys = {'K', 'Z', MenuSpecialKey(ScanF2)};
        menu.key = 'Z';  // left from an earlier run: RunMenu clears it
        EXPECT_EQ(EndStatus([&] { RunMenu(menu); }), Returned);
        EXPECT_EQ(menu.key, c.key);
        EXPECT_EQ(menu.current, c.chosen);
        TearDown();
    }
}

// A release that chooses nothing leaves the bar waiting, so the script runs out.
TEST_F(MenuTest, ClicksChooseOnlyStrictlyInsideAButtonInTheStrip) {
    const MenuCase cases[] = {
        {"left edge of the screen", 2, "click 0 12", ExitScriptUsedUp},
        {"first pixel inside button 1", 2, "click 1 12", 1},
        {"last pixel inside button 1", 2, "click 79 12", 1},
        {"between buttons 1 and 2", 2, "click 80 12", ExitScriptUsedUp},
        {"gap edge before button 2", 1, "click 90 12", ExitScriptUsedUp},
        {"inside button 2", 1, "click 91 5", 2},
        {"lowest row of the strip", 2, "click 40 21", 1},
        {"below the strip", 2, "click 40 22", ExitScriptUsedUp},
        {"press inside, release on another button", 1, "press 40 12\nrelease 300 12", 4},
        {"press inside, release below", 1, "press 40 12\nrelease 40 30", ExitScriptUsedUp},
        {"held for a long time", 1, "press 130 12\nwait 500\nkey x\nwait 500\nrelease 130 12", 2},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int status = RunSample(c.current, c.script);
        if (c.chosen == ExitScriptUsedUp) {
            EXPECT_EQ(status, ExitScriptUsedUp);
            EXPECT_EQ(menu.current, c.current);
        } else {
            EXPECT_EQ(status, Returned);
            EXPECT_EQ(menu.current, c.chosen);
        }
        TearDown();
    }
}

TEST_F(MenuTest, WithoutMouseClicksAreNotSeen) {
    EXPECT_EQ(RunSample(3, "click 40 12\nkey Enter", false), Returned);
    EXPECT_EQ(menu.current, 3);
}

TEST_F(MenuTest, CountOutsideOneToTenIsClamped) {
    OpenScreen("key Left\nkey Enter\nkey Right\nkey Enter");
    Menu wide = SampleMenu(1);
    wide.count = 12;
    EXPECT_EQ(EndStatus([&] { RunMenu(wide); }), Returned);
    EXPECT_EQ(wide.current, 10);
    Menu empty = SampleMenu(1);
    empty.count = 0;
    EXPECT_EQ(EndStatus([&] { RunMenu(empty); }), Returned);
    EXPECT_EQ(empty.current, 1);
}

TEST_F(MenuTest, DrawMenuHighlightsTheCurrentButtonAndShowsTheDate) {
    OpenScreen("");
    const Menu menu = SampleMenu(2);
    const int count = MouseShowCount();
    DrawMenu(menu);
    EXPECT_EQ(MouseShowCount(), count);
    EXPECT_EQ(FaceColour(1), Tavolin.BarColour);
    EXPECT_EQ(FaceColour(2), Tavolin.BarTextColour);
    EXPECT_EQ(FaceColour(6), Tavolin.BarColour);
    EXPECT_EQ(SurfacePixel(MaxPixelX() - 60 - 36, 6), Tavolin.BarColour) << "date box";
}

// The event hook sees the bar while RunMenu waits; afterwards the strip is erased.
TEST_F(MenuTest, TheBarIsShownWhileWaitingAndErasedAfterwards) {
    std::vector<int> faces;
    SetEventHook([&] { faces.push_back(FaceColour(2)); });
    EXPECT_EQ(RunSample(2, "key Enter"), Returned);
    ASSERT_FALSE(faces.empty());
    EXPECT_EQ(faces.back(), Tavolin.BarTextColour);
    const int strip = Tavolin.CellHeight / 2 + 10;
    EXPECT_EQ(CountColour(0, 0, MaxPixelX(), strip, Tavolin.BarEraseColour),
              (MaxPixelX() + 1) * (strip + 1));
}
