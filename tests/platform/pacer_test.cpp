// The pacer that the window and the page share, driven by a stand-in display: its batches of
// events, the save keys it hands to the program, the title's state and notices, the pictures.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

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
bool FakeWait(int ms) { return fake.now += ms, !fake.queue.empty(); }
void FakeSleep(double ms) { fake.now += ms; }
void FakeTitle(const std::string& title) { fake.titles.push_back(title); }
double FakeNow() { return fake.now; }

const DisplayDriver FakeDriver = {FakeOpen,      FakePresent, FakeCost, FakeCost,
                                  FakeNextEvent, FakePump,    FakeWait, FakeSleep,
                                  FakeTitle,     nullptr,     FakeNow,  0};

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
    PacedWait();
    EXPECT_EQ(fake.pictures, 1);
    PacedWait();
    EXPECT_EQ(fake.pictures, 1);
    RepaintDisplay();
    PacedWait();
    EXPECT_EQ(fake.pictures, 2);
}

}  // namespace
