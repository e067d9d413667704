// screens_test.cpp - the title, help, data and options screens: their texts, what accepting
// and escaping change, and the refusals that keep the screen open on the field at fault.
#include <gtest/gtest.h>

#include "graphs.h"
#include "session.h"
#include "shell_state.h"
#include "tavolin_ui.h"

namespace {

// The system the QUIT line of the help page names: the browser for the web build.
#if defined(__EMSCRIPTEN__)
constexpr const char* BuiltFor = "the browser";
#else
constexpr const char* BuiltFor = "Linux";
#endif

// The text of the label that starts on the row, or "" when there is none.
std::string LabelOnRow(const InputScreen& screen, int row) {
    for (int i = 1; i <= screen.itemCount; i++)
        if (screen.items[i].kind == Label && screen.items[i].row == row)
            return screen.items[i].text;
    return "";
}

int FieldCount(const InputScreen& screen) {
    int n = 0;
    for (int i = 1; i <= screen.itemCount; i++) n += screen.items[i].kind != Label;
    return n;
}

// Position in the trace of a line, npos when absent.
size_t TraceAt(const SessionResult& r, const std::string& line, size_t from = 0) {
    return r.out.find(line + "\n", from);
}

TEST(Pages, TitleAndHelpPagesHoldTheirTexts) {
    RunSession("");
    const InputScreen& title = Shell.TitleScreen;
    EXPECT_EQ(FieldCount(title), 0);
    EXPECT_EQ(LabelOnRow(title, 1), "                         PALLORIN ");
    const std::string line7 = LabelOnRow(title, 7);
    EXPECT_EQ(line7.size(), 78u);
    EXPECT_EQ(line7.substr(line7.size() - 8), "abs(omeg");
    EXPECT_EQ(LabelOnRow(title, 17), "activate your choice by pressing <Enter>.  ");
    EXPECT_EQ(LabelOnRow(title, 20), "and press <Enter>.");
    const InputScreen& help = Shell.HelpScreen;
    EXPECT_EQ(FieldCount(help), 0);
    EXPECT_EQ(LabelOnRow(help, 15), "  HELP:  Displays this screen. ");
    EXPECT_EQ(LabelOnRow(help, 17),
              std::string("  QUIT:  Ends the program and returns to ") + BuiltFor + ". ");
    EXPECT_EQ(LabelOnRow(help, 16), "");
}

TEST(Pages, MenusHoldTheirItemsWithDistinctInitials) {
    RunSession("");
    const char* mainItems[] = {"New data", "Graphs", "Options", "Help", "Quit"};
    const char* graphItems[] = {"0,w vs T", "Phase plot", "Values", "New data", "Help", "Return"};
    ASSERT_EQ(Shell.MainMenu.count, 5);
    ASSERT_EQ(Shell.GraphMenu.count, 6);
    for (int i = 1; i <= 5; i++) EXPECT_EQ(Shell.MainMenu.items[i], mainItems[i - 1]);
    for (int i = 1; i <= 6; i++) EXPECT_EQ(Shell.GraphMenu.items[i], graphItems[i - 1]);
}

TEST(DataScreen, AcceptedUnchangedGivesTheScreensValues) {
    SessionResult r = RunSession("key N\nkey Enter\n");
    EXPECT_EQ(r.status, ExitScriptUsedUp);
    const PendulumParameters& p = Simulation.params;
    EXPECT_EQ(p.m, 0.1);
    EXPECT_EQ(p.R, 1.0);
    EXPECT_EQ(p.b, 0.0);
    EXPECT_EQ(p.dt, 0.025);
    EXPECT_EQ(p.F0, 0.0);
    EXPECT_EQ(p.T0, 2.0);
    EXPECT_EQ(p.theta0, 0.1);
    EXPECT_EQ(p.omega0, 0.0);
    EXPECT_DOUBLE_EQ(p.I, 0.1);
    EXPECT_NEAR(Simulation.series.t[PointsPerRun], 399 * 0.025, 1e-9);
    EXPECT_NE(TraceAt(r, "message Press <ENTER> to accept data"), std::string::npos);
    EXPECT_EQ(r.out.find("beep"), std::string::npos);
}

TEST(DataScreen, EscKeepsTheParametersAndTheTypedTextPersists) {
    SessionResult r = RunSession("key N\ntype 0.5  \ntype 2.0  \nkey Esc\nkey N\n");
    EXPECT_EQ(Simulation.params.m, 1.0);
    EXPECT_EQ(Simulation.params.R, 1.0);
    EXPECT_EQ(Simulation.params.I, 1.0);
    EXPECT_EQ(Shell.DataScreen.items[1].text, "0.5  ");
    EXPECT_EQ(Shell.DataScreen.items[2].text, "2.0  ");
    // Accepting later copies what the fields hold then, and I follows m and R.
    r = RunSession("key N\ntype 0.5  \ntype 2.0  \nkey Esc\nkey N\nkey Enter\n");
    EXPECT_EQ(Simulation.params.m, 0.5);
    EXPECT_EQ(Simulation.params.R, 2.0);
    EXPECT_DOUBLE_EQ(Simulation.params.I, 2.0);
}

TEST(DataScreen, OtherEndingKeysAcceptLikeEnter) {
    for (const char* key : {"key F2\n", "key PgDn\n", "key Home\n"}) {
        RunSession(std::string("key N\n") + key);
        EXPECT_EQ(Simulation.params.m, 0.1) << key;
    }
}

// A script's wait lets the program run on: the cursor cell turns inverse after one blink
// step (300 ms) and back after the next.
TEST(DataScreen, TheCursorCellBlinksWhileAScriptWaits) {
    const std::vector<uint8_t> shown = RunSession("key N\n").lastScreen;
    const std::vector<uint8_t> inverse = RunSession("key N\nwait 350\n").lastScreen;
    const std::vector<uint8_t> back = RunSession("key N\nwait 350\nwait 300\n").lastScreen;
    EXPECT_NE(inverse, shown);
    EXPECT_EQ(back, shown);
}

// Each refusal names the fault, beeps, and reopens the editor on the field at fault: the
// correction typed next lands there and the screen is then accepted.
struct Refusal {
    const char* name;
    const char* options;     // extra command-line option, or ""
    const char* reach;       // from the title to the screen, the bad entry and its acceptance
    const char* message;     // the trace line of the refusal
    const char* correction;  // typed at the cursor after the refusal, then Enter
    double (*read)();        // the value the correction sets
    double expected;
};

const Refusal refusals[] = {
    {"letters in m", "", "key N\ntype 1x   \nkey Enter\n",
     "message  INPUT SCREEN ERROR: Letters in Numeric field  1 ", "0.2  ",
     [] { return Simulation.params.m; }, 0.2},
    {"zero m", "", "key N\ntype 0    \nkey Enter\n", "message Mass m must be a number other than 0",
     "0.3  ", [] { return Simulation.params.m; }, 0.3},
    {"zero R", "", "key N\nkey Tab\ntype 0.0  \nkey Enter\n",
     "message Length R must be a number other than 0", "2    ", [] { return Simulation.params.R; },
     2},
    {"b beyond the range of a real", "", "key N\nkey Tab\nkey Tab\ntype 1e999\nkey Enter\n",
     "message  INPUT SCREEN ERROR: Number out of range in field  3 ", "0.5  ",
     [] { return Simulation.params.b; }, 0.5},
    {"letters in omega0", "", "key N\nkey Up\ntype e    \nkey Enter\n",
     "message  INPUT SCREEN ERROR: Letters in Numeric field  8 ", "1    ",
     [] { return Simulation.params.omega0; }, 1},
    {"damping code 4 without a formula", "", "key O\ntype 4\nkey Enter\n",
     "message Damping code must be 1, 2 or 3 (4 with --user-damping)", "3",
     [] { return double(Simulation.dampingKind); }, 3},
    {"damping code 0", "", "key O\ntype 0\nkey Enter\n",
     "message Damping code must be 1, 2 or 3 (4 with --user-damping)", "2",
     [] { return double(Simulation.dampingKind); }, 2},
    {"damping code 5 with a formula", "--user-damping=-b*omega", "key O\ntype 5\nkey Enter\n",
     "message Damping code must be 1, 2, 3 or 4", "4",
     [] { return double(Simulation.dampingKind); }, 4},
    {"driving code 3", "", "key O\nkey Tab\ntype 3\nkey Enter\n",
     "message Driving code must be 1 or 2", "2", [] { return double(Simulation.drivingKind); }, 2},
    {"letters in the driving code", "", "key O\nkey Tab\ntype z\nkey Enter\n",
     "message  INPUT SCREEN ERROR: Letters in Numeric field  2 ", "1",
     [] { return double(Simulation.drivingKind); }, 1},
    {"negative delay", "", "key O\nkey Up\ntype -1 \nkey Enter\n",
     "message Time delay must be a whole number from 0 to 32767", "7  ",
     [] { return double(Graphs.timeDelay); }, 7},
    {"delay out of range", "", "key O\nkey Up\ntype 1e9\nkey Enter\n",
     "message Time delay must be a whole number from 0 to 32767", "40 ",
     [] { return double(Graphs.timeDelay); }, 40},
};

TEST(Refusals, BadEntriesAreRefusedAndCorrectedOnTheFieldAtFault) {
    for (const Refusal& c : refusals) {
        std::vector<std::string> options;
        if (*c.options) options.push_back(c.options);
        const std::string refused = c.reach;
        SessionResult r = RunSession(refused, options);
        EXPECT_EQ(r.status, ExitScriptUsedUp) << c.name;
        const size_t message = TraceAt(r, c.message);
        EXPECT_NE(message, std::string::npos) << c.name << "\n" << r.out;
        EXPECT_NE(TraceAt(r, "beep", message), std::string::npos) << c.name;
        EXPECT_EQ(r.freshRuns, 0) << c.name;            // still on the screen: nothing recomputed
        EXPECT_EQ(Simulation.params.m, 1.0) << c.name;  // nothing was copied
        EXPECT_EQ(Simulation.dampingKind, 1) << c.name;
        EXPECT_EQ(Simulation.drivingKind, 1) << c.name;
        EXPECT_EQ(Graphs.timeDelay, 5) << c.name;

        r = RunSession(refused + "type " + c.correction + "\nkey Enter\n", options);
        EXPECT_EQ(c.read(), c.expected) << c.name << "\n" << r.out;
        EXPECT_EQ(r.freshRuns, 1) << c.name;
    }
}

TEST(Refusals, EscAfterARefusalChangesNeitherTheParametersNorTheRun) {
    SessionResult r = RunSession("key N\ntype 0    \nkey Enter\nkey Esc\n");
    EXPECT_EQ(Simulation.params.m, 1.0);
    EXPECT_EQ(r.freshRuns, 0);
    EXPECT_EQ(Shell.DataScreen.items[1].text, "0    ");  // the typed text stays
}

TEST(Refusals, ARunThatLeavesTheNumberRangeIsRefusedOnTheFieldThatSpoilsIt) {
    // b = 9e99 makes the viscous torque blow the run up in its first step.
    const std::string bad = "key N\nkey Tab\nkey Tab\ntype 9e99 \nkey Enter\n";
    SessionResult r = RunSession(bad);
    EXPECT_EQ(r.status, ExitScriptUsedUp);
    EXPECT_NE(r.out.find("beep"), std::string::npos);
    EXPECT_EQ(Simulation.params.b, 0.0);
    EXPECT_TRUE(std::isfinite(Simulation.series.omega[PointsPerRun]));
    r = RunSession(bad + "type 0.5  \nkey Enter\n");
    EXPECT_EQ(Simulation.params.b, 0.5);
    EXPECT_EQ(r.freshRuns, 1);
}

// On the first showing the mass field reads 0.1 while m is still 1.0: only b was changed by
// the user, so the cursor waits on b and the correction typed next lands there.
TEST(Refusals, TheFieldAtFaultIsTheFieldTheUserChanged) {
    const std::string bad = "key N\nkey Tab\nkey Tab\ntype -5   \nkey Enter\n";
    SessionResult r = RunSession(bad);
    EXPECT_NE(TraceAt(r, "message The motion leaves the range of numbers at t = 7.275 s"),
              std::string::npos)
        << r.out;
    r = RunSession(bad + "type 0.5  \nkey Enter\n");
    EXPECT_EQ(r.freshRuns, 1) << r.out;
    EXPECT_EQ(Simulation.params.b, 0.5);
    EXPECT_EQ(Simulation.params.m, 0.1);
}

TEST(Refusals, ACodeThatSpoilsTheRunIsRefusedOnItsField) {
    // A fast start with b = 1 is sound under viscous damping, but drag squares omega.
    const std::string data =
        "key N\nkey Up\ntype 1e100\nkey Tab\nkey Tab\ntype 1    \nkey Enter\nkey R\n";
    SessionResult r = RunSession(data + "key O\ntype 3\nkey Enter\n");
    EXPECT_EQ(Simulation.params.omega0, 1e100);
    EXPECT_EQ(Simulation.dampingKind, 1);
    EXPECT_NE(r.out.find("beep"), std::string::npos);
    r = RunSession(data + "key O\ntype 3\nkey Enter\ntype 2\nkey Enter\n");
    EXPECT_EQ(Simulation.dampingKind, 2);
    EXPECT_TRUE(std::isfinite(Simulation.series.E[PointsPerRun]));
    EXPECT_EQ(r.freshRuns, 2);  // after the data screen and after the options screen
}

TEST(OptionsScreen, CodesAreTheNearestIntegersHalvesToEven) {
    struct Case {
        const char* typed;  // into the time delay field
        int delay;
    } cases[] = {{"2.5", 2}, {"3.5", 4}, {"0  ", 0}, {"-.4", 0}, {"12 ", 12}, {"7.6", 8}};
    for (const Case& c : cases) {
        RunSession(std::string("key O\nkey Up\ntype ") + c.typed + "\nkey Enter\n");
        EXPECT_EQ(Graphs.timeDelay, c.delay) << c.typed;
    }
    RunSession("key O\ntype 3\ntype 2\nkey Enter\n");
    EXPECT_EQ(Simulation.dampingKind, 3);
    EXPECT_EQ(Simulation.drivingKind, 2);
}

TEST(OptionsScreen, EscKeepsTheCodesAndTheTypedTextPersists) {
    SessionResult r = RunSession("key O\ntype 3\nkey Esc\nkey O\n");
    EXPECT_EQ(Simulation.dampingKind, 1);
    EXPECT_EQ(Shell.OptionsScreen.items[1].text, "3");
    EXPECT_EQ(Shell.OptionsScreen.items[3].text, "5  ");
}

TEST(OptionsScreen, ADelayOfZeroPlotsWithoutPauses) {
    SessionResult r = RunSession("key O\nkey Up\ntype 0  \nkey Enter\nkey G\n");
    EXPECT_EQ(Graphs.timeDelay, 0);
    ASSERT_GE(r.clocks.size(), 2u);
    EXPECT_EQ(r.clocks.back(), r.clocks[r.clocks.size() - 2]);  // the page took no time
}

TEST(OptionsScreen, DragChosenActsInTheRunsThatFollow) {
    // b = 0.5 and a start at 1 rad: drag and viscous damping give different runs.
    const std::string data =
        "key N\nkey Tab\nkey Tab\ntype 0.5  \nkey Tab\nkey Tab\nkey Tab\ntype 1    \nkey "
        "Enter\nkey R\n";
    RunSession(data);
    const double viscous = Simulation.series.theta[ProbePoint];
    RunSession(data + "key O\ntype 3\nkey Enter\n");
    const double drag = Simulation.series.theta[ProbePoint];
    EXPECT_NE(viscous, drag);
    RunSession(data + "key O\ntype 3\nkey Enter\nkey N\nkey Enter\n");
    EXPECT_EQ(Simulation.series.theta[ProbePoint], drag);
}

}  // namespace
