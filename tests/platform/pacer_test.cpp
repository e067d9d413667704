// The pacer that the window and the page share, driven by a stand-in display: its batches of
// events, the save keys it hands to the program, the title's state and notices, the pictures.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "backends/backend.h"
#include "backends/pacer.h"
#include "platform.h"
#include "tests/platform/platform_fixture.h"

namespace {

// The stand-in display: a queue of events, a clock that only sleeps move on, and what it
// was asked to show.
struct FakeDisplay {
    std::deque<DisplayEvent> queue;
    double now = 0;
    int pictures = 0;
    std::vector<std::string> titles;
    std::vector<int> waits;  // the ms of every wait for an event
};

FakeDisplay fake;

bool FakeOpen() { return true; }
bool FakePresent() { return ++fake.pictures, true; }
double FakeCost() { return 0; }
bool FakeNextEvent(DisplayEvent& e) {
    if (fake.queue.empty()) return false;
    e = fake.queue.front();
    fake.queue.pop_front();
    return true;
}
void FakePump() {}
bool FakeWait(int ms) {
    fake.waits.push_back(ms);
    if (ms > 0) fake.now += ms;
    return !fake.queue.empty();
}
void FakeSleep(double ms) { fake.now += ms; }
void FakeTitle(const std::string& title) { fake.titles.push_back(title); }
double FakeNow() { return fake.now; }

const DisplayDriver FakeDriver = {FakeOpen, FakePresent, FakeCost,  FakeCost,  FakeNextEvent,
                                  FakePump, FakeWait,    FakeSleep, FakeTitle, nullptr,
                                  nullptr,  FakeNow,     0,         -1};

DisplayEvent Pointer(DisplayEventKind kind, int x, int y, int button) {
    DisplayEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

DisplayEvent Save(SaveKey key, bool repeat) {
    DisplayEvent e;
    e.kind = DisplayEventKind::SaveKey;
    e.save = key;
    e.repeat = repeat;
    return e;
}

class PacerTest : public HeadlessPlatformTest {
protected:
    void SetUp() override {
        HeadlessPlatformTest::SetUp();
        fake = FakeDisplay{};
        Start(PlatformSettings{});
        StartPacer(FakeDriver);
        SetTitleText([](const TitleState& s) {
            return s.notice.empty() ? std::string(s.held ? "held" : "plain") : s.notice;
        });
    }
};

TEST_F(PacerTest, AClickWithinOneBatchIsSeenDownBeforeItIsSeenUp) {
    DisplayEvent key;
    key.kind = DisplayEventKind::Keys;
    key.codes = {0, ScanF1};
    fake.queue = {key, Pointer(DisplayEventKind::Press, 10, 20, 1),
                  Pointer(DisplayEventKind::Release, 12, 22, 1)};
    PacedPoll();
    MouseRegisters regs{3, 0, 0, 0};
    MouseDriver(regs);
    EXPECT_EQ(regs.bx, 1);
    EXPECT_EQ(regs.cx, 10);
    EXPECT_EQ(ReadKeyCode(), 0);
    EXPECT_EQ(ReadKeyCode(), ScanF1);
    PacedPoll();
    MouseDriver(regs);
    EXPECT_EQ(regs.bx, 0);
    EXPECT_EQ(regs.cx, 12);
    EXPECT_EQ(regs.dx, 22);
}

TEST_F(PacerTest, AHeldSaveKeyReachesTheProgramOnceAndItsNoticeGoesAfterItsTime) {
    std::vector<SaveKey> saves;
    SetSaveKeyHandler([&](SaveKey key) {
        saves.push_back(key);
        PacedShowNotice("saved");  // what ShowTitleNotice does in the window and the page
    });
    fake.queue = {Save(SaveKeyData, false), Save(SaveKeyData, true), Save(SaveKeyData, true)};
    PacedPoll();
    EXPECT_EQ(saves, std::vector<SaveKey>{SaveKeyData});
    EXPECT_EQ(fake.titles, std::vector<std::string>{"saved"});
    PacedSleep(TitleNoticeMs - 10);
    EXPECT_EQ(fake.titles.back(), "saved");
    PacedSleep(20);
    EXPECT_EQ(fake.titles.back(), "plain");
}

TEST_F(PacerTest, TheTitleFollowsTheHeldState) {
    PacedShowPaused(true);
    PacedShowPaused(false);
    EXPECT_EQ(fake.titles, (std::vector<std::string>{"held", "plain"}));
}

TEST_F(PacerTest, APictureIsShownOnlyWhenTheScreenChanged) {
    PacedWait(NoWaitDeadline, nullptr);
    EXPECT_EQ(fake.pictures, 1);
    PacedWait(NoWaitDeadline, nullptr);
    EXPECT_EQ(fake.pictures, 1);
    RepaintDisplay();
    PacedWait(NoWaitDeadline, nullptr);
    EXPECT_EQ(fake.pictures, 2);
}

// Waiting for input, nothing wakes the display but input, the caller's deadline (a blink)
// and the end of the title's notice; a driver that sleeps a limited time at most keeps to it.
struct IdleWaitCase {
    const char* what;
    int longestSleepMs;
    uint64_t deadlineMs;
    bool notice;
    int expectedMs;
};

TEST_F(PacerTest, AnInputWaitSleepsUntilInputItsDeadlineOrTheNoticesEnd) {
    const IdleWaitCase cases[] = {
        {"input alone", -1, NoWaitDeadline, false, -1},
        {"a blink's deadline", -1, 300, false, 300},
        {"a deadline already passed", -1, 0, false, 0},
        {"the notice's end", -1, NoWaitDeadline, true, TitleNoticeMs},
        {"the deadline before the notice's end", -1, 300, true, 300},
        {"a driver's longest sleep", 30, NoWaitDeadline, false, 30},
        {"a deadline within the longest sleep", 30, 20, false, 20},
    };
    for (const IdleWaitCase& c : cases) {
        fake = FakeDisplay{};
        DisplayDriver driver = FakeDriver;
        driver.longestSleepMs = c.longestSleepMs;
        StartPacer(driver);
        if (c.notice) PacedShowNotice("saved");
        PacedWait(c.deadlineMs, nullptr);
        ASSERT_EQ(fake.waits.size(), 1u) << c.what;
        EXPECT_EQ(fake.waits[0], c.expectedMs) << c.what;
    }
}

// What the stand-in display was told of the blink: true for a blink, false for none.
std::vector<bool> blinksShown;
bool FakeShowBlink(const ScreenBlink* blink) {
    return blinksShown.push_back(blink != nullptr), true;
}
bool RefuseBlink(const ScreenBlink* blink) {
    return blinksShown.push_back(blink != nullptr), false;
}

// A display that shows the blink by itself sleeps until input, and is told to stop once the
// wait ends; one that cannot show it wakes at the step's deadline, as a window does.
struct BlinkWaitCase {
    const char* what;
    bool (*showBlink)(const ScreenBlink*);
    int expectedMs;
    std::vector<bool> expectedShown;
};

TEST_F(PacerTest, ABlinkShownByTheDisplayNeedsNoWakeUpForItsSteps) {
    const BlinkWaitCase cases[] = {
        {"a display that shows it", FakeShowBlink, -1, {true, false}},
        {"a display that cannot show this one", RefuseBlink, 300, {true}},
        {"a display without blinks", nullptr, 300, {}},
    };
    for (const BlinkWaitCase& c : cases) {
        fake = FakeDisplay{};
        blinksShown.clear();
        DisplayDriver driver = FakeDriver;
        driver.showBlink = c.showBlink;
        StartPacer(driver);
        const ScreenBlink blink;
        PacedWait(300, &blink);
        ASSERT_EQ(fake.waits.size(), 1u) << c.what;
        EXPECT_EQ(fake.waits[0], c.expectedMs) << c.what;
        EXPECT_EQ(blinksShown, c.expectedShown) << c.what;
    }
}

}  // namespace
