// Event scripts: parsing every line kind and each error, and the order in which a headless
// run plays them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "backends/backend.h"
#include "platform.h"
#include "support/temp_dir.h"
#include "support/test_hooks.h"
#include "tests/platform/platform_fixture.h"

namespace {

// Plays event scripts on a headless platform and checks what a program would see: key codes, mouse
// state, the virtual clock, files, error texts and exit statuses. Start loads a script, and its
// lines are then taken by waits, either PlatformWait itself or the waiting inside ReadKeyCode;
// KeyWaiting, PeekKeyCode and Mouse only look at the state reached so far. A wait with no event
// left ends the program, and EndStatus turns that end into a status to compare. A script with a
// bad line is refused at PlatformStart, before any of it plays.
class ScriptTest : public HeadlessPlatformTest {
protected:
    // Starts headless with the script; the start must succeed.
    void Start(const std::string& script, const std::string& adapter = "vga") {
        PlatformSettings s;
        s.adapter = adapter;
        s.scriptText = script;
        // The qualified name is needed because this Start hides the one of the base class that
        // takes settings.
        HeadlessPlatformTest::Start(s);
    }

    // Function 3 of the mouse driver reports the buttons in bx and the position in cx and dx. The
    // copy returned is a snapshot, so it must be read anew after each wait.
    static MouseRegisters Mouse() {
        MouseRegisters r{3, 0, 0, 0};
        MouseDriver(r);
        return r;
    }
};

// The adapter is part of a case because the screen size sets the coordinate limits: the last row
// is 479 on vga, 349 on ega and 199 on cga.
struct BadScript {
    const char* adapter;
    const char* script;
    const char* error;
};

TEST_F(ScriptTest, RejectsBadLinesWithTheirNumberAndRunsNothing) {
    const BadScript cases[] = {
        {"vga", "kez a", "script line 1: unknown command 'kez'"},
        {"vga", "\n# a comment\nkey", "script line 3: missing argument: key NAME"},
        {"vga", "key a b", "script line 1: extra argument 'b'"},
        {"vga", "key Foo", "script line 1: unknown key name 'Foo'"},
        {"vga", "key F11", "script line 1: unknown key name 'F11'"},
        {"vga", "key F01", "script line 1: unknown key name 'F01'"},
        {"vga", "key enter", "script line 1: unknown key name 'enter'"},
        {"vga", "key Alta", "script line 1: unknown key name 'Alta'"},
        {"vga", "key a\nclick 640 0", "script line 2: x '640' is not a whole number from 0 to 639"},
        {"vga", "click -1 0", "script line 1: x '-1' is not a whole number from 0 to 639"},
        {"vga", "click 1.5 0", "script line 1: x '1.5' is not a whole number from 0 to 639"},
        {"vga", "press 0 480", "script line 1: y '480' is not a whole number from 0 to 479"},
        {"ega", "move 0 350", "script line 1: y '350' is not a whole number from 0 to 349"},
        {"cga", "release 0 200", "script line 1: y '200' is not a whole number from 0 to 199"},
        {"vga", "click 5", "script line 1: missing argument: click X Y"},
        {"vga", "move 1 2 3", "script line 1: extra argument '3'"},
        {"vga", "wait", "script line 1: missing argument: wait MS"},
        {"vga", "wait -1", "script line 1: wait '-1' is not a whole number from 0 to 3600000"},
        {"vga", "wait 3600001",
         "script line 1: wait '3600001' is not a whole number from 0 to 3600000"},
        {"vga", "wait 99999999999999999999",
         "script line 1: wait '99999999999999999999' is not a whole number from 0 to 3600000"},
        {"vga", "wait 1e3", "script line 1: wait '1e3' is not a whole number from 0 to 3600000"},
        {"vga", "type", "script line 1: missing argument: type TEXT"},
        {"vga", "type \t", "script line 1: type TEXT holds a character that is not printable"},
        {"vga", "shot", "script line 1: missing argument: shot FILE"},
        {"vga", "csv a b", "script line 1: extra argument 'b'"},
        {"vga", "key a\r\nkey \x01", "script line 2: unknown key name '\\x01'"},
        {"vga", "key q\x1b[2J", "script line 1: unknown key name 'q\\x1B[2J'"},
        {"vga", "click 1 \x9b", "script line 1: y '\\x9B' is not a whole number from 0 to 479"},
        {"vga", "key a \x7f", "script line 1: extra argument '\\x7F'"},
        {"vga", "key a\n\xef\xbb\xbfkey a", "script line 2: unknown command '\\xEF\\xBB\\xBFkey'"},
        {"vga", "kez12345678901234567890123456789012345678901234567890",
         "script line 1: unknown command 'kez1234567890123456789012345678901234567...'"},
        {"vga", "typed x", "script line 1: unknown command 'typed'"},
    };
    for (const BadScript& c : cases) {
        // Each case starts from a fresh platform, so no script or adapter of the case before can
        // decide its result.
        ResetPlatform();
        PlatformSettings s;
        s.headless = true;
        s.adapter = c.adapter;
        s.scriptText = c.script;
        std::string error;
        EXPECT_FALSE(PlatformStart(s, error)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
        // Also holds where a good line comes before the bad one: the script is taken whole or not
        // at all.
        EXPECT_FALSE(ScriptActive()) << c.script;
    }
}

TEST_F(ScriptTest, RefusesOverlongLinesTooManyLinesAndUnreadableFiles) {
    PlatformSettings s;
    s.headless = true;
    // The second line has 5 + 2000 characters, well over the limit of 1024.
    s.scriptText = "key a\ntype " + std::string(2000, 'x');
    std::string error;
    EXPECT_FALSE(PlatformStart(s, error));
    EXPECT_EQ(error, "script line 2: line longer than 1024 characters");

    std::string manyLines;
    // The loop includes its bound and so makes 1000001 lines. Comment lines count towards the
    // limit, which is why the first line too many is reported and the key line is never reached.
    for (int i = 0; i <= 1000000; ++i) manyLines += "#\n";
    s.scriptText = manyLines + "key a\n";
    EXPECT_FALSE(PlatformStart(s, error));
    EXPECT_EQ(error, "script line 1000001: more than 1000000 lines");

    // The overlong text is still set, so this error also shows that the path goes before the text.
    s.scriptPath = "/nonexistent/dir/script.txt";
    EXPECT_FALSE(PlatformStart(s, error));
    EXPECT_EQ(error, "cannot read script /nonexistent/dir/script.txt");
}

TEST_F(ScriptTest, BytesOutsidePrintableAsciiAreShownAsEscapesAndCut) {
    PlatformSettings s;
    s.headless = true;
    // The length is given because the NUL would otherwise end the string after "key q"; the ten
    // bytes include the NUL and the escape character.
    s.scriptText = std::string("key q\0\x1b[2J", 10);
    std::string error;
    EXPECT_FALSE(PlatformStart(s, error));
    EXPECT_EQ(error, "script line 1: unknown key name 'q\\x00\\x1B[2J'");
    // NUL is not a blank, so the hundred bytes form one single word.
    s.scriptText = std::string(100, '\0');
    EXPECT_FALSE(PlatformStart(s, error));
    std::string tenNuls;
    for (int i = 0; i < 10; ++i) tenNuls += "\\x00";  // ten escapes fill the word's 40 characters
    EXPECT_EQ(error, "script line 1: unknown command '" + tenNuls + "...'");
}

TEST_F(ScriptTest, AByteOrderMarkAtTheStartIsSkipped) {
    // Only a mark at the very start is skipped; the table of bad lines has one on a second line,
    // where it becomes part of an unknown command.
    Start("\xef\xbb\xbfkey a\nkey b");
    EXPECT_EQ(ReadKeyCode(), 'a');
    EXPECT_EQ(ReadKeyCode(), 'b');
}

TEST_F(ScriptTest, BlanksOfAnyKindSkipLinesAndSeparateWords) {
    // Form feed, vertical tab, tab and carriage return all count as blanks: lines of nothing else
    // are skipped, a comment may follow them, and they may stand around the words of a line.
    Start("\f\n \v \t\n\r\nkey a\n\f# comment after a form feed\n\tkey\v \fb \t\r\nkey c");
    EXPECT_EQ(ReadKeyCode(), 'a');
    EXPECT_EQ(ReadKeyCode(), 'b');
    EXPECT_EQ(ReadKeyCode(), 'c');
    EXPECT_EQ(EndStatus([] { ReadKeyCode(); }), ExitScriptUsedUp);
}

TEST_F(ScriptTest, ReadsAScriptFileInsteadOfTheText) {
    std::string path = PrivateTempPath("script_test.txt");
    // The unnamed stream closes with this statement, so the file is complete before PlatformStart
    // reads it.
    std::ofstream(path) << "# keys\r\n\r\n   key Esc\r\n";
    PlatformSettings s;
    s.headless = true;
    s.scriptPath = path;
    // A decoy: if the text were used, the first key would be 'a' and not Esc.
    s.scriptText = "key a";
    std::string error;
    ASSERT_TRUE(PlatformStart(s, error)) << error;
    EXPECT_TRUE(ScriptActive());
    EXPECT_EQ(ReadKeyCode(), KeyEscape);
    EXPECT_EQ(EndStatus([] { ReadKeyCode(); }), ExitScriptUsedUp);
    std::remove(path.c_str());
}

// Keys without a character give two codes, a 0 and then the scan code, and so need two reads: Left
// gives 0, then 75.
struct KeyCase {
    const char* line;
    std::vector<int> codes;
};

TEST_F(ScriptTest, KeyLinesGiveTheirCodes) {
    // In a type line one blank ends the command and the rest is text, so three blanks before "two"
    // type two spaces.
    const KeyCase cases[] = {
        {"key a", {'a'}},
        {"key 7", {'7'}},
        {"key ?", {'?'}},
        {"key #", {'#'}},
        {"key Space", {32}},
        {"key Enter", {13}},
        {"key Esc", {27}},
        {"key Tab", {9}},
        {"key Backspace", {8}},
        {"key ShiftTab", {0, 15}},
        {"key Left", {0, 75}},
        {"key Right", {0, 77}},
        {"key Up", {0, 72}},
        {"key Down", {0, 80}},
        {"key Home", {0, 71}},
        {"key End", {0, 79}},
        {"key PgUp", {0, 73}},
        {"key PgDn", {0, 81}},
        {"key Ins", {0, 82}},
        {"key Del", {0, 83}},
        {"key F1", {0, 59}},
        {"key F10", {0, 68}},
        {"key AltQ", {0, 16}},
        {"key AltA", {0, 30}},
        {"key AltM", {0, 50}},
        {"key AltZ", {0, 44}},
        {"type a B?", {'a', ' ', 'B', '?'}},
        {"type   two", {' ', ' ', 't', 'w', 'o'}},
    };
    for (const KeyCase& c : cases) {
        Start(c.line);
        for (int code : c.codes) EXPECT_EQ(ReadKeyCode(), code) << c.line;
        // Reading once more must end the program, which proves that the line gave no code beyond
        // those listed.
        EXPECT_EQ(EndStatus([] { ReadKeyCode(); }), ExitScriptUsedUp) << c.line;
    }
}

TEST_F(ScriptTest, TypeGivesOneCharacterPerWait) {
    Start("type xy");
    PlatformWait();
    EXPECT_EQ(PeekKeyCode(), 'x');
    // The second wait adds 'y' although 'x' is still unread; both reads below are then served from
    // the queue without another wait.
    PlatformWait();
    EXPECT_EQ(ReadKeyCode(), 'x');
    EXPECT_EQ(ReadKeyCode(), 'y');
    EXPECT_FALSE(KeyWaiting());
}

TEST_F(ScriptTest, ClickIsAPressAtOneWaitAndAReleaseAtTheNext) {
    // These four lines take four waits: two for the click, one for the move together with the
    // press, one for the release. A fifth finds the script used up.
    Start("click 40 12\nmove 600 400\npress 7 8\nrelease 9 10");
    PlatformWait();
    MouseRegisters r = Mouse();
    EXPECT_EQ(r.bx, 1);
    EXPECT_EQ(r.cx, 40);
    EXPECT_EQ(r.dx, 12);
    PlatformWait();
    r = Mouse();
    EXPECT_EQ(r.bx, 0);
    EXPECT_EQ(r.cx, 40);
    EXPECT_EQ(r.dx, 12);
    PlatformWait();  // move acts at once, then the press
    r = Mouse();
    EXPECT_EQ(r.bx, 1);
    EXPECT_EQ(r.cx, 7);
    PlatformWait();
    r = Mouse();
    EXPECT_EQ(r.bx, 0);
    EXPECT_EQ(r.cx, 9);
    EXPECT_EQ(r.dx, 10);
    EXPECT_EQ(EndStatus(PlatformWait), ExitScriptUsedUp);
}

TEST_F(ScriptTest, MoveAloneLeavesTheButtonsAndIsTakenWithTheNextEvent) {
    Start("press 1 1\nmove 30 40\nkey a");
    PlatformWait();
    // This wait takes both the move and the key; the button pressed in the first wait stays down.
    PlatformWait();
    MouseRegisters r = Mouse();
    EXPECT_EQ(r.bx, 1);
    EXPECT_EQ(r.cx, 30);
    EXPECT_EQ(r.dx, 40);
    EXPECT_EQ(PeekKeyCode(), 'a');
}

TEST_F(ScriptTest, ReadingsOutsideAWaitTakeNoLine) {
    Start("key a\nclick 3 3");
    // Looking before the first wait finds neither key nor click, since only a wait takes lines
    // from the script.
    EXPECT_FALSE(KeyWaiting());
    EXPECT_EQ(PeekKeyCode(), -1);
    EXPECT_EQ(Mouse().bx, 0);
    PlatformWait();
    EXPECT_EQ(PeekKeyCode(), 'a');
    EXPECT_EQ(PeekKeyCode(), 'a');
    EXPECT_TRUE(KeyWaiting());
    EXPECT_EQ(Mouse().bx, 0);
    EXPECT_EQ(ReadKeyCode(), 'a');
}

TEST_F(ScriptTest, AnUnreadKeyNeverHoldsBackAClick) {
    Start("key a\nclick 5 6");
    int waits = 0;
    // The script has three waits in it: key, press and release. The bound keeps a failing run from
    // making a fourth, which would end the program.
    while (Mouse().bx == 0 && waits < 3) {
        PlatformWait();
        ++waits;
    }
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(PeekKeyCode(), 'a');
}

TEST_F(ScriptTest, WaitMovesTheVirtualClockAndPausesDoToo) {
    Start("wait 250\nkey a\nwait 0\nwait 3600000\nkey b");
    EXPECT_EQ(PlatformClockMs(), 0u);
    EXPECT_EQ(ReadKeyCode(), 'a');
    EXPECT_EQ(PlatformClockMs(), 250u);
    Pause(100);
    // A negative pause leaves the clock alone, so it stands at 250 + 100 = 350.
    Pause(-5);
    EXPECT_EQ(PlatformClockMs(), 350u);
    EXPECT_EQ(ReadKeyCode(), 'b');
    // The zero wait adds nothing and the longest wait allowed adds its full hour: 350 + 3600000.
    EXPECT_EQ(PlatformClockMs(), 3600350u);
}

// A wait line is used up over wait calls, so the program makes its passes while the time
// goes by; the next line comes only when the whole time has passed.
TEST_F(ScriptTest, WaitIsUsedUpOverWaitCallsOfAtMostTenMilliseconds) {
    Start("wait 25\nkey a\nwait 0\nkey b");
    std::vector<uint64_t> clocks;
    // The hook runs at the start of each wait, so it records the clock before that wait moves it.
    SetEventHook([&] { clocks.push_back(PlatformClockMs()); });
    EXPECT_EQ(ReadKeyCode(), 'a');
    // 25 ms go as 10, 10 and 5 over three waits; the fourth starts at 25 and brings the key.
    EXPECT_EQ(clocks, (std::vector<uint64_t>{0, 10, 20, 25}));
    EXPECT_EQ(ReadKeyCode(), 'b');
    // Only one entry is added: a wait of 0 costs no wait call, and 'b' comes in the same one.
    EXPECT_EQ(clocks, (std::vector<uint64_t>{0, 10, 20, 25, 25}));
    // The hook holds a reference to the local vector, so it is removed before the vector goes.
    SetEventHook({});
}

// A pause of the program during a wait counts towards it: the program ran for that time.
TEST_F(ScriptTest, APauseDuringAWaitCountsTowardsIt) {
    Start("wait 30\nkey a");
    PlatformWait();
    EXPECT_EQ(PlatformClockMs(), 10u);
    Pause(15);
    // 10 + 15 = 25 ms have passed, so this wait adds only the missing 5. The key still needs a
    // wait of its own.
    PlatformWait();
    EXPECT_EQ(PlatformClockMs(), 30u);
    EXPECT_FALSE(KeyWaiting());
    PlatformWait();
    EXPECT_EQ(PeekKeyCode(), 'a');
}

TEST_F(ScriptTest, CsvActsAtOnceWithTheFollowingEventInTheSameWait) {
    std::vector<std::string> made;
    // The text is made when the csv line acts, so asking for a waiting key here tells whether 'b'
    // had already arrived.
    SetCsvText([&] {
        made.push_back(KeyWaiting() ? "with a key" : "before the key");
        return std::string("i,t\n");
    });
    const std::string path =
        ::testing::TempDir() + "pallorin_script_run_" + std::to_string(getpid()) + ".csv";
    Start("key a\ncsv " + path + "\nkey b");
    EXPECT_EQ(ReadKeyCode(), 'a');
    // Reading 'a' ends with its own line; the csv line waits for the next wait.
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(ReadKeyCode(), 'b');
    EXPECT_EQ(made, std::vector<std::string>{"before the key"});
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "i,t\n");
    std::remove(path.c_str());
}

TEST_F(ScriptTest, AFileThatCannotBeWrittenEndsTheProgramWithStatusTwo) {
    const struct {
        bool runSet;
        const char* reason;
    } cases[] = {{true, "No such file or directory"}, {false, "there is no run to write"}};
    for (const auto& c : cases) {
        // The second case needs this reset to drop the csv text set by the first, or its reason
        // would not be that there is no run.
        ResetPlatform();
        if (c.runSet) SetCsvText([] { return std::string("i\n"); });
        Start("key a\ncsv /nonexistent/x.csv\nkey b");
        EXPECT_EQ(ReadKeyCode(), 'a');
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(EndStatus([] { ReadKeyCode(); }), ExitBadInput);
        EXPECT_EQ(
            ::testing::internal::GetCapturedStderr(),
            std::string("script line 2: cannot write /nonexistent/x.csv: ") + c.reason + "\n");
        // The failed line ends the program at once, so the key after it is never delivered.
        EXPECT_FALSE(KeyWaiting());
    }
}

TEST_F(ScriptTest, AScriptUsedUpEndsTheNextWaitWithStatusThree) {
    Start("");
    EXPECT_FALSE(ScriptActive());
    EXPECT_EQ(EndStatus(PlatformWait), ExitScriptUsedUp);
    // Comments and blank lines are no events, so the very first wait ends the program.
    Start("# only a comment\n\n");
    EXPECT_EQ(EndStatus(PlatformWait), ExitScriptUsedUp);
}

TEST_F(ScriptTest, TheEventHookSeesEachWaitBeforeItsLine) {
    std::vector<int> seen;
    SetEventHook([&] { seen.push_back(PeekKeyCode()); });
    Start("key a\nkey b");
    EXPECT_EQ(ReadKeyCode(), 'a');
    EXPECT_EQ(ReadKeyCode(), 'b');
    SetEventHook(nullptr);
    // Both entries are -1: at the first wait no key has come yet, and at the second 'a' has
    // already been read.
    EXPECT_EQ(seen, (std::vector<int>{-1, -1}));
}

TEST_F(ScriptTest, TraceLinesAppearOnlyWhileAScriptDrives) {
    ::testing::internal::CaptureStdout();
    // Printed before a script is loaded, this line must be missing from the captured output, which
    // is compared whole.
    TraceLine("unseen");
    Start("key a");
    TraceLine("menu 2");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "menu 2\n");
}

}  // namespace
