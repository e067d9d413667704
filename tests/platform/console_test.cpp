// Console services: the key buffer, text-mode keys, the date, the mouse driver, signals
// and the checks of the settings.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <future>
#include <string>
#include <thread>

#include "input.h"
#include "platform.h"
#include "tests/platform/platform_fixture.h"

namespace {

class ConsoleTest : public HeadlessPlatformTest {
protected:
    // The function number goes in as ax, and the other three registers start at 77, so a register
    // the driver leaves alone still reads 77 afterwards.
    static MouseRegisters Driver(int function) {
        MouseRegisters r{function, 77, 77, 77};
        MouseDriver(r);
        return r;
    }
};

TEST_F(ConsoleTest, SpecialKeysComeAsZeroThenTheScanCode) {
    Start({});
    const uint8_t f5[2] = {0, ScanF5};
    const uint8_t a = 'a';
    PushKeyCodes(f5, 2);
    PushKeyCodes(&a, 1);
    // Peeking does not consume: the 0 seen here is the same one the next read returns, and only
    // that read brings the scan code to the front.
    EXPECT_EQ(PeekKeyCode(), 0);
    EXPECT_EQ(ReadKeyCode(), 0);
    EXPECT_EQ(PeekKeyCode(), ScanF5);
    EXPECT_EQ(ReadKeyCode(), ScanF5);
    EXPECT_EQ(ReadKeyCode(), 'a');
    EXPECT_FALSE(KeyWaiting());
}

TEST_F(ConsoleTest, AFullBufferDropsNewKeysWholeAndKeepsTheOrder) {
    Start({});
    // These 63 codes run from 32 to 94, so none equals the '~' (126) pushed later, and the reads
    // below can tell exactly which keys were kept.
    for (int i = 0; i < 63; ++i) {
        uint8_t code = static_cast<uint8_t>(32 + i);
        PushKeyCodes(&code, 1);
    }
    const uint8_t up[2] = {0, ScanUp};
    PushKeyCodes(up, 2);  // one place left: the two-code key is dropped, never half of it
    const uint8_t last = '~';
    // A one-code key still fits in the 64th place, which shows that the dropped arrow key took up
    // no room.
    PushKeyCodes(&last, 1);
    PushKeyCodes(&last, 1);  // full: dropped
    for (int i = 0; i < 63; ++i) EXPECT_EQ(ReadKeyCode(), 32 + i);
    EXPECT_EQ(ReadKeyCode(), '~');
    EXPECT_FALSE(KeyWaiting());
    PushKeyCodes(up, 2);  // room again after reading, across the ring's end
    EXPECT_EQ(ReadKeyCode(), 0);
    EXPECT_EQ(ReadKeyCode(), ScanUp);
}

// A key is taken from anywhere in the buffer, across the ring's end, and never the scan code
// of a two-code key that has the same value; the others keep their order.
TEST_F(ConsoleTest, AKeyIsTakenFromAnywhereInTheBufferAndTheOthersKeepTheirOrder) {
    Start({});
    for (int i = 0; i < 60; ++i) {
        const uint8_t code = 'a';
        PushKeyCodes(&code, 1);
        ReadKeyCode();  // the ring's start moves near its end
    }
    // The second code of scanLikeEscape has the same value as KeyEscape, so a search that compared
    // single codes would stop inside that key, ahead of the real Escape.
    const uint8_t x = 'x', escape = KeyEscape, y = 'y', scanLikeEscape[2] = {0, KeyEscape};
    PushKeyCodes(scanLikeEscape, 2);
    PushKeyCodes(&x, 1);
    PushKeyCodes(&escape, 1);
    PushKeyCodes(&y, 1);
    EXPECT_TRUE(TakeBufferedKey(KeyEscape));
    // One Escape was pushed and is now gone. The value is still in the buffer as a scan code, so
    // this fails if the search does not step over two-code keys as a unit.
    EXPECT_FALSE(TakeBufferedKey(KeyEscape));
    EXPECT_FALSE(TakeBufferedKey(KeySpace));
    for (int code : {0, static_cast<int>(KeyEscape), static_cast<int>('x'), static_cast<int>('y')})
        EXPECT_EQ(ReadKeyCode(), code);
    EXPECT_FALSE(KeyWaiting());
}

TEST_F(ConsoleTest, TextModeWithoutAScriptReturnsEnterWhenStdinIsNoTerminal) {
    Start({});
    // Standard input belongs to the whole test process, so a duplicate is kept and put back before
    // the result is checked.
    int saved = dup(STDIN_FILENO);
    int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    int code = ReadKeyCode();
    dup2(saved, STDIN_FILENO);
    close(devNull);
    close(saved);
    EXPECT_EQ(code, KeyEnter);
}

// On a terminal any key answers at once, without Enter; the terminal is left as it was. A
// newline follows late so that a read that waits for a whole line still ends.
TEST_F(ConsoleTest, TextModeOnATerminalTakesAnyKeyAndRestoresTheTerminal) {
    Start({});
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        GTEST_SKIP() << "no pseudo-terminal here";
    termios before{};
    tcgetattr(slave, &before);
    // No newline follows the x, so a terminal still in line mode would hold it back and the read
    // would block.
    EXPECT_EQ(write(master, "x", 1), 1);
    int saved = dup(STDIN_FILENO);
    dup2(slave, STDIN_FILENO);
    std::promise<void> read;
    // Waits up to 1500 ms for the read to finish. If the promise is kept in time, nothing is
    // written; otherwise the newline releases a read stuck in line mode, which then fails the 1000
    // ms check instead of hanging the test.
    std::thread late([master, answered = read.get_future()] {
        if (answered.wait_for(std::chrono::milliseconds(1500)) == std::future_status::timeout)
            (void)!write(master, "\n", 1);
    });
    const auto start = std::chrono::steady_clock::now();
    int code = ReadKeyCode();
    // Has to come before the join, or the thread would sit out its full 1500 ms and write the
    // newline.
    read.set_value();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - start)
                          .count();
    late.join();
    termios after{};
    // Standard input is still the slave here, so this reads the settings ReadKeyCode left behind;
    // it must run before the dup2 that restores the old input.
    tcgetattr(STDIN_FILENO, &after);
    dup2(saved, STDIN_FILENO);
    close(saved);
    close(slave);
    close(master);
    EXPECT_EQ(code, 'x');
    EXPECT_LT(took, 1000) << "ms: waited for the line";
    // The local flags hold line mode and echo, and VMIN is the byte count a read waits for outside
    // line mode: the settings a single-key read has to change.
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
}

// Days of the week count from 0 for Sunday, as the row for 2026-12-27 shows; 1992-01-21, a
// Tuesday, is 2.
struct DateCase {
    const char* date;
    int year, month, day, dayOfWeek;
};

TEST_F(ConsoleTest, TodayIsTheGivenDateWithItsDayOfWeek) {
    const DateCase cases[] = {
        {"1992-01-21", 1992, 1, 21, 2},  {"2007-03-05", 2007, 3, 5, 1},
        {"1999-12-31", 1999, 12, 31, 5}, {"2000-02-29", 2000, 2, 29, 2},
        {"2024-01-01", 2024, 1, 1, 1},   {"2026-12-27", 2026, 12, 27, 0},
    };
    for (const DateCase& c : cases) {
        PlatformSettings s;
        s.date = c.date;
        Start(s);
        CalendarDate d = Today();
        EXPECT_EQ(d.year, c.year) << c.date;
        EXPECT_EQ(d.month, c.month) << c.date;
        EXPECT_EQ(d.day, c.day) << c.date;
        EXPECT_EQ(d.dayOfWeek, c.dayOfWeek) << c.date;
    }
}

TEST_F(ConsoleTest, TodayWithoutAGivenDateIsTheLocalDate) {
    Start({});
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    CalendarDate d = Today();
    // The tm fields count years from 1900 and months from 0, hence the two offsets; tm_wday
    // already starts at 0 for Sunday.
    EXPECT_EQ(d.year, local.tm_year + 1900);
    EXPECT_EQ(d.month, local.tm_mon + 1);
    EXPECT_EQ(d.day, local.tm_mday);
    EXPECT_EQ(d.dayOfWeek, local.tm_wday);
}

struct BadSetting {
    PlatformSettings settings;
    const char* error;
};

TEST_F(ConsoleTest, RefusesSettingsItCannotUse) {
    // Applies one change to otherwise default headless settings, so each refusal can be traced to
    // that single field.
    auto with = [](auto change) {
        PlatformSettings s;
        s.headless = true;
        change(s);
        return s;
    };
    const BadSetting cases[] = {
        {with([](PlatformSettings& s) { s.adapter = "svga"; }),
         "unknown adapter 'svga' (use vga, ega, ega64, mcga, cga or none)"},
        {with([](PlatformSettings& s) { s.scale = 9; }),
         "bad scale '9' (use a whole number from 1 to 8)"},
        {with([](PlatformSettings& s) { s.scale = -1; }),
         "bad scale '-1' (use a whole number from 1 to 8)"},
        {with([](PlatformSettings& s) { s.date = "1999-02-29"; }),
         "bad date '1999-02-29' (use a real calendar date as YYYY-MM-DD)"},
        {with([](PlatformSettings& s) { s.date = "2024-13-01"; }),
         "bad date '2024-13-01' (use a real calendar date as YYYY-MM-DD)"},
        {with([](PlatformSettings& s) { s.date = "2024-04-31"; }),
         "bad date '2024-04-31' (use a real calendar date as YYYY-MM-DD)"},
        {with([](PlatformSettings& s) { s.date = "24-01-01"; }),
         "bad date '24-01-01' (use a real calendar date as YYYY-MM-DD)"},
        {with([](PlatformSettings& s) { s.date = "2024/01/01"; }),
         "bad date '2024/01/01' (use a real calendar date as YYYY-MM-DD)"},
        {with([](PlatformSettings& s) { s.date = "0999-01-01"; }),
         "bad date '0999-01-01' (use a real calendar date as YYYY-MM-DD)"},
    };
    for (const BadSetting& c : cases) {
        // Fresh for each case, so a message left by the case before cannot pass for this one.
        std::string error;
        EXPECT_FALSE(PlatformStart(c.settings, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(ConsoleTest, MouseResetFindsTheMouseAndLeavesThePointerHidden) {
    Start({});
    MouseRegisters r = Driver(0);
    EXPECT_NE(r.ax, 0);
    EXPECT_EQ(r.bx, 2);
    EXPECT_EQ(MouseShowCount(), 0);
    Driver(1);
    EXPECT_EQ(MouseShowCount(), 1);
    Driver(2);
    Driver(2);
    // Shows and hides are counted: 1 less two hides is -1, so the single show that follows only
    // brings it back to 0, still hidden.
    EXPECT_EQ(MouseShowCount(), -1);
    Driver(1);
    EXPECT_EQ(MouseShowCount(), 0);  // a hide is undone only by its show
    Driver(1);
    // The reset starts from a count of 1 here, so the 0 below comes from the reset itself.
    Driver(0);
    EXPECT_EQ(MouseShowCount(), 0);
}

TEST_F(ConsoleTest, MousePositionIsClampedToTheFramebufferWithButtonBits) {
    PlatformSettings s;
    s.adapter = "cga";
    Start(s);
    SetPointer(1000, -4);
    SetButtons(1 | 4);
    MouseRegisters r = Driver(3);
    // The CGA framebuffer is 640 by 200, so x 1000 becomes 639, y -4 becomes 0 and, further down,
    // y 500 becomes 199. The button mask 1 | 4 comes back as 5.
    EXPECT_EQ(r.cx, 639);
    EXPECT_EQ(r.dx, 0);
    EXPECT_EQ(r.bx, 5);
    SetPointer(12, 500);
    EXPECT_EQ(Driver(3).dx, 199);
}

TEST_F(ConsoleTest, WithoutAMouseTheResetFindsNoneAndNothingAnswers) {
    PlatformSettings s;
    s.mouse = false;
    Start(s);
    EXPECT_EQ(Driver(0).ax, 0);
    SetPointer(5, 5);
    MouseRegisters r = Driver(3);
    // Still the 77 that Driver filled in: without a mouse the position call writes no register,
    // and the show call below leaves the count at 0.
    EXPECT_EQ(r.bx, 77);
    EXPECT_EQ(r.cx, 77);
    EXPECT_EQ(r.dx, 77);
    Driver(1);
    EXPECT_EQ(MouseShowCount(), 0);
}

TEST_F(ConsoleTest, ASignalEndsTheProgramAtTheNextWaitOrReading) {
    void (*calls[])() = {PlatformWait, [] { Pause(10); }, [] { KeyWaiting(); },
                         [] { PeekKeyCode(); }};
    for (int signal : {SIGTERM, SIGINT})
        for (auto call : calls) {
            PlatformSettings s;
            // Leaves a key in the script, so it is not used up when the signal arrives.
            s.scriptText = "key a";
            Start(s);
            // raise returns only after the handler has run, so the request to quit is already
            // pending when the call starts.
            std::raise(signal);
            EXPECT_EQ(EndStatus(call), ExitNormal) << signal;
        }
}

TEST_F(ConsoleTest, EnvironmentVariablesReadBackAndMissingOnesAreEmpty) {
    setenv("PALLORIN_TEST_BGI", "/opt/bgi", 1);
    EXPECT_EQ(EnvironmentVariable("PALLORIN_TEST_BGI"), "/opt/bgi");
    unsetenv("PALLORIN_TEST_BGI");
    EXPECT_EQ(EnvironmentVariable("PALLORIN_TEST_BGI"), "");
}

TEST_F(ConsoleTest, PlatformStopIsSafeTwiceAndTheSignalHandlersStayUntilAReset) {
    Start({});
    PlatformStop();
    PlatformStop();
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    // A null new action makes sigaction a pure query. If the default handler were back already,
    // the raise below would kill the test process.
    EXPECT_NE(now.sa_handler, SIG_DFL);
    std::raise(SIGTERM);
    EXPECT_TRUE(QuitRequested());
    ResetPlatform();
    EXPECT_FALSE(QuitRequested());
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace
