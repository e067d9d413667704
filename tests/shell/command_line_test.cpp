// command_line_test.cpp - the options, their errors, and the exit status of each way the
// program ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>

#include "session.h"
#include "shell_state.h"
#include "simulation.h"
#include "support/program_run.h"
#include "support/temp_dir.h"
#include "tavolin_ui.h"

namespace {

// Owns the words and offers them in the shape main receives. argv points into the strings of
// words, so a copy of an Args would still point into the original's strings, and words must not
// change once argv is filled. No null pointer closes argv: a reader has to stop at argc.
struct Args {
    std::vector<std::string> words;
    std::vector<char*> argv;

    explicit Args(std::vector<std::string> list) : words(std::move(list)) {
        // The program's name goes in before any pointer is taken, because inserting at the front
        // moves the strings and would leave earlier pointers stale.
        words.insert(words.begin(), "pallorin");
        for (std::string& w : words) argv.push_back(w.data());
    }
    int argc() const { return static_cast<int>(argv.size()); }
};

// The Args lives only until the return, so what a test reads from line afterwards must not point
// into argv.
CommandLineOutcome Parse(std::vector<std::string> words, CommandLine& line, std::string& error) {
    Args args(std::move(words));
    return ParseCommandLine(args.argc(), args.argv.data(), line, error);
}

// The version that the build file gives the project.
std::string ProjectVersion() {
    // PALLORIN_SOURCE_DIR has to be a string literal, since it is joined to the file name by the
    // compiler.
    std::ifstream in(PALLORIN_SOURCE_DIR "/CMakeLists.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch match;
    // The group takes digits and dots only, so "project(Pallorin VERSION 1.2.3" gives "1.2.3".
    // Without a match the result is an empty string, and the version test then fails on its
    // comparison.
    std::regex_search(text, match, std::regex(R"(project\(Pallorin VERSION ([0-9.]+))"));
    return match[1];
}

TEST(CommandLine, NoOptionsIsTheWindowedProgram) {
    CommandLine line;
    std::string error;
    ASSERT_EQ(Parse({}, line, error), CommandRun);
    EXPECT_EQ(line.platform.adapter, "vga");
    EXPECT_TRUE(line.platform.mouse);
    EXPECT_FALSE(line.platform.headless);
    EXPECT_FALSE(line.platform.fullscreen);
    EXPECT_EQ(line.platform.scale, 0);
    EXPECT_EQ(line.platform.date, "");
    EXPECT_FALSE(line.userDampingGiven);
}

TEST(CommandLine, EachOptionReachesTheSettingsInBothForms) {
    for (bool inline_ : {false, true}) {
        // Builds one option in the form under test: "--scale=8" as a single word when inline_ is
        // set, otherwise "--scale" and "8" as two.
        auto opt = [&](const std::string& name, const std::string& value) {
            return inline_ ? std::vector<std::string>{name + "=" + value}
                           : std::vector<std::string>{name, value};
        };
        std::vector<std::string> words;
        // --set is given twice on purpose: both values must arrive, in the order given, and the
        // second must not replace the first.
        for (auto part :
             {opt("--adapter", "ega64"), opt("--date", "2000-02-29"), opt("--scale", "8"),
              opt("--script", "s.txt"), opt("--user-damping", "-b*omega^3"), opt("--set", "m=2"),
              opt("--set", "theta0=1"), opt("--threads", "3")})
            words.insert(words.end(), part.begin(), part.end());
        // Flags take no value, so they are the same in both passes. --headless is accepted here
        // only because --script is among the options above.
        for (const char* flag : {"--no-mouse", "--fullscreen", "--headless"}) words.push_back(flag);
        CommandLine line;
        std::string error;
        ASSERT_EQ(Parse(words, line, error), CommandRun) << error;
        EXPECT_EQ(line.platform.adapter, "ega64");
        EXPECT_EQ(line.platform.date, "2000-02-29");
        EXPECT_EQ(line.platform.scale, 8);
        EXPECT_EQ(line.platform.scriptPath, "s.txt");
        EXPECT_TRUE(line.userDampingGiven);
        EXPECT_EQ(line.userDamping, "-b*omega^3");
        EXPECT_EQ(line.setUp, (std::vector<std::string>{"m=2", "theta0=1"}));
        EXPECT_EQ(line.threads, 3);
        EXPECT_FALSE(line.platform.mouse);
        EXPECT_TRUE(line.platform.fullscreen);
        EXPECT_TRUE(line.platform.headless);
    }
}

// Text from the command line is quoted back with control characters as hex escapes and cut after
// 40 characters: "--" with 100 x's comes back as "--", 38 x's and "...". The numbers of twenty 9s
// check that a value too big for an integer is refused like any other out of range.
TEST(CommandLine, BadLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> words;
        // Only the start of the expected message, so a case may stop early once the full wording
        // has been checked by another.
        std::string error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--adapter", "q\x1b[2J"}, "unknown adapter 'q\\x1B[2J' (use"},
        {{"--date=\t"}, "bad date '\\x09' (use"},
        {{"--" + std::string(100, 'x')}, "unknown option '--" + std::string(38, 'x') + "...'"},
        {{"stray"}, "unknown option 'stray'"},
        {{"-h"}, "unknown option '-h'"},
        {{"--adapter"}, "option --adapter needs a value"},
        {{"--adapter", "hercules"},
         "unknown adapter 'hercules' (use vga, ega, ega64, mcga, cga or none)"},
        {{"--adapter=VGA"}, "unknown adapter 'VGA'"},
        {{"--scale", "0"}, "bad scale '0' (use a whole number from 1 to 8)"},
        {{"--scale", "9"}, "bad scale '9'"},
        {{"--scale=2.5"}, "bad scale '2.5'"},
        {{"--scale", "99999999999999999999"}, "bad scale"},
        {{"--scale", ""}, "bad scale ''"},
        {{"--date", "2001-02-29"},
         "bad date '2001-02-29' (use a real calendar date as YYYY-MM-DD)"},
        {{"--date", "1900-02-29"}, "bad date '1900-02-29'"},
        {{"--date", "2024-13-01"}, "bad date"},
        {{"--date", "2024-04-31"}, "bad date"},
        {{"--date", "2024-4-1"}, "bad date"},
        {{"--date", "24-04-01xx"}, "bad date"},
        {{"--no-mouse=yes"}, "option --no-mouse takes no value"},
        {{"--help=1"}, "option --help takes no value"},
        {{"--script="}, "option --script needs a file name"},
        {{"--headless"}, "option --headless needs --script FILE"},
        {{"--script", "s.txt", "--user-damping"}, "option --user-damping needs a value"},
        {{"--set"}, "option --set needs a value"},
        {{"--threads", "0"}, "bad thread count '0' (use a whole number from 1 to 256)"},
        {{"--threads", "257"}, "bad thread count '257'"},
        {{"--threads=1.5"}, "bad thread count '1.5'"},
        {{"--threads", "99999999999999999999"}, "bad thread count"},
        {{"--threads", ""}, "bad thread count ''"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so that no setting or message of the case before can satisfy this
        // one.
        CommandLine line;
        std::string error;
        EXPECT_EQ(Parse(c.words, line, error), CommandError) << c.error;
        // rfind from position 0 can match only at the very start, so this is a test for a prefix.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
    }
}

// 2000 is a leap year because 400 divides it, while 1900, refused among the bad lines, is
// divisible by 100 but not by 400. 9999-12-31 is the last date that four digits of year can write.
TEST(CommandLine, LeapDaysOfLeapYearsAreRealDates) {
    for (const char* date : {"2000-02-29", "2024-02-29", "1992-01-21", "9999-12-31"}) {
        CommandLine line;
        std::string error;
        EXPECT_EQ(Parse({"--date", date}, line, error), CommandRun) << date << ": " << error;
    }
}

TEST(CommandLine, BadLineExitsTwoWithItsReasonAndAPointerToHelp) {
    ProgramOutput c = RunProgramCaptured({"--scale", "12"});
    EXPECT_EQ(c.status, ExitBadInput);
    EXPECT_EQ(c.out, "");
    EXPECT_EQ(c.err,
              "pallorin: bad scale '12' (use a whole number from 1 to 8)\n"
              "Try 'pallorin --help' for more information.\n");
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
    ProgramOutput help = RunProgramCaptured({"--help"});
    EXPECT_EQ(help.status, ExitNormal);
    EXPECT_EQ(help.out, UsageText());
    EXPECT_EQ(help.err, "");
    // The unknown option after --version must not spoil the answer: the version is still printed
    // and the status is still normal.
    ProgramOutput version = RunProgramCaptured({"--version", "--bogus"});
    EXPECT_EQ(version.status, ExitNormal);
    EXPECT_EQ(version.out, "pallorin " + ProjectVersion() + "\n");
}

// The browser edition's usage offers only the options that act in the page and names the
// others as doing nothing there; the desktop's offers them all.
TEST(CommandLine, HelpOffersTheOptionsThatActWhereTheProgramRuns) {
    const std::string help = UsageText();
#if defined(__EMSCRIPTEN__)
    // The two spaces before and the space after pick out an option's own entry in the list. A bare
    // "--scale" would also be found in the sentence checked below, which names it as doing
    // nothing.
    for (const char* option : {"--scale N ", "--fullscreen ", "--headless ", "--script FILE ",
                               "--save-dir DIR ", "--threads N "})
        EXPECT_EQ(help.find(std::string("  ") + option), std::string::npos) << option;
    // The line break is part of the text sought, so wrapping this sentence differently in the
    // usage fails the test.
    EXPECT_NE(help.find("--scale, --fullscreen and\n--threads do nothing there, and --headless, "
                        "--script and --save-dir are refused"),
              std::string::npos)
        << help;
#else
    for (const char* option : {"--scale N ", "--fullscreen ", "--headless ", "--script FILE ",
                               "--save-dir DIR ", "--threads N "})
        EXPECT_NE(help.find(std::string("  ") + option), std::string::npos) << option;
    EXPECT_EQ(help.find("browser"), std::string::npos);
#endif
    // These belong to both editions, so they are checked outside the conditional part. They are
    // sought without the surrounding spaces, and a mention anywhere in the text is enough.
    for (const char* option : {"--adapter NAME", "--no-mouse", "--date YYYY-MM-DD",
                               "--user-damping EXPR", "--set NAME=VALUE", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// Found out at start-up, not at the first Ctrl+S: one line naming the folder, status 2.
TEST(CommandLine, ASaveFolderThatCannotTakeTheSavesExitsTwo) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the page saves as the browser's downloads: --save-dir does nothing there";
#endif
    const std::string missing = PrivateTempPath("no-such-folder");
    // The test writes no script named x either. As err is compared whole, the folder must be the
    // only thing complained of.
    ProgramOutput c = RunProgramCaptured({"--headless", "--save-dir", missing, "--script", "x"});
    EXPECT_EQ(c.status, ExitBadInput);
    EXPECT_EQ(c.out, "");
    EXPECT_EQ(c.err, "pallorin: --save-dir " + missing + ": no such folder\n");
}

TEST(CommandLine, ScriptThatCannotBeUsedExitsTwo) {
    ProgramOutput missing =
        RunProgramCaptured({"--headless", "--script", "/nonexistent/pallorin-script"});
    EXPECT_EQ(missing.status, ExitBadInput);
    EXPECT_NE(missing.err.find("/nonexistent/pallorin-script"), std::string::npos);
    // The first line is a valid command and the second is not, so the message must count lines
    // from 1 and name the one at fault.
    const std::string bad = WritePrivateFile("bad_script.txt", "key G\nkez Enter\n");
    ProgramOutput parse = RunProgramCaptured({"--headless", "--script", bad});
    EXPECT_EQ(parse.status, ExitBadInput);
    EXPECT_NE(parse.err.find("script line 2"), std::string::npos);
}

TEST(CommandLine, UserDampingFormula) {
    const std::string quit = WritePrivateFile("quit.txt", "key Q\n");
    // The parenthesis is never closed, so the formula cannot be parsed.
    ProgramOutput bad =
        RunProgramCaptured({"--headless", "--script", quit, "--user-damping", "-b*(omega"});
    EXPECT_EQ(bad.status, ExitBadInput);
    EXPECT_EQ(bad.err.rfind("pallorin: --user-damping: ", 0), 0u);
    // Exactly one line: unlike a bad option, a bad formula is not followed by the pointer to
    // --help.
    EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1);
    ProgramOutput good =
        RunProgramCaptured({"--headless", "--script", quit, "--user-damping", "-b*omega^3"});
    EXPECT_EQ(good.status, ExitNormal);
    // The program runs inside this process, so the state it leaves behind can be read after it has
    // ended.
    EXPECT_TRUE(UserDampingDefined());
    // Code 4 then drives the run: a formula for viscous damping gives the viscous run.
    const std::string damped = "key N\nkey Tab\nkey Tab\ntype 2    \nkey Enter\nkey R\n";
    RunSession(damped);
    // Copied out now, because each later session overwrites Simulation.
    const double viscous = Simulation.series.theta[ProbePoint];
    RunSession(damped + "key O\ntype 4\nkey Enter\n", {"--user-damping", "-b*omega"});
    EXPECT_EQ(Simulation.dampingKind, UserDefined);
    // Compared exactly, not within a tolerance: the formula must go through the same arithmetic as
    // the built-in viscous damping, down to the last bit.
    EXPECT_EQ(Simulation.series.theta[ProbePoint], viscous);
    // A formula of 0 removes the damping, so the angle has to differ. Were code 4 to ignore the
    // formula and use the viscous law, the equality above would still hold and only this check
    // would fail.
    RunSession(damped + "key O\ntype 4\nkey Enter\n", {"--user-damping", "0"});
    EXPECT_NE(Simulation.series.theta[ProbePoint], viscous);
}

TEST(CommandLine, ExitStatusOfEachWayOut) {
    EXPECT_EQ(RunSession("key Q\n").status, ExitNormal);
    // The script never quits, so the session ends when its lines run out, which has a status of
    // its own.
    EXPECT_EQ(RunSession("key G\n").status, ExitScriptUsedUp);
    SessionResult none = RunSession("key Enter\n", {"--adapter", "none"});
    EXPECT_EQ(none.status, ExitFatal);
    // The graphics error is looked for on standard output, whereas the errors of the command line
    // go to standard error.
    EXPECT_EQ(none.out.rfind("Graphics Error: ", 0), 0u) << none.out;
}

TEST(CommandLine, DateAndMouseOptionsReachTheProgram) {
    RunSession("key Q\n", {"--date", "2007-03-05"});
    // Month and day lose their leading zeros and the year keeps two digits: 2007-03-05 becomes
    // 3/5/07.
    EXPECT_EQ(DateText(), "3/5/07");
    SessionResult mouse = RunSession("click 130 12\n");
    EXPECT_TRUE(Tavolin.MousePresent);
    EXPECT_EQ(Shell.MainMenu.current, ChoiceGraphs);
    // The same click as above, so the mouse option is the only difference between the two
    // sessions.
    SessionResult noMouse = RunSession("click 130 12\n", {"--no-mouse"});
    EXPECT_FALSE(Tavolin.MousePresent);
    EXPECT_EQ(Shell.MainMenu.current, ChoiceNewData);  // the click went nowhere
}

TEST(CommandLine, RunsAgainInTheSameProcessFromAFreshStart) {
    // Changes both a parameter and a choice on the options screen, so that either would show if it
    // outlived the session.
    SessionResult first =
        RunSession("key N\ntype 0.7  \nkey Enter\nkey R\nkey O\ntype 3\nkey Enter\n");
    EXPECT_EQ(Simulation.params.m, 0.7);
    SessionResult second = RunSession("key G\n");
    EXPECT_EQ(second.status, ExitScriptUsedUp);
    EXPECT_EQ(Simulation.params.m, 1.0);
    EXPECT_EQ(Simulation.dampingKind, Viscous);
    EXPECT_EQ(Shell.DataScreen.items[1].text, "0.1  ");
    // A third session must end on the same screen as the second. The second's screen is kept in
    // its result, so running again does not disturb it.
    EXPECT_EQ(second.lastScreen, RunSession("key G\n").lastScreen);
}

}  // namespace
