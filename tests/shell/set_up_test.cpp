// set_up_test.cpp - the command line's set-up (--set NAME=VALUE): each name reaches the
// start-up run and its screen's field, and each kind of refusal ends the program at start-up.
#include <gtest/gtest.h>

#include "graphs.h"
#include "session.h"
#include "shell_state.h"
#include "tavolin_ui.h"

namespace {

// One name: the value given, the field it shows in, and the setting it becomes.
struct SetUpCase {
    // Joined with value as NAME=VALUE for --set and reused as the test's name suffix, so it must
    // be unique and hold only letters, digits and underscores.
    const char* name;
    const char* value;
    bool onOptionsScreen;
    int field;
    // Compared whole, padding included: the data fields are 5 characters wide, so 2.5 is followed
    // by two blanks, while the delay field is 3 wide and 2.5 fills it.
    const char* fieldText;  // the field's text at the first showing
    // A function, not a value, because the setting has to be read from the globals after the
    // session has run; the table itself is built before that.
    double (*read)();       // the setting in effect in the start-up run
    double expected;
};

const SetUpCase setUpCases[] = {
    {"m", "2.5", false, 1, "2.5  ", [] { return Simulation.params.m; }, 2.5},
    {"R", "0.5", false, 2, "0.5  ", [] { return Simulation.params.R; }, 0.5},
    {"b", "0.05", false, 3, "0.05 ", [] { return Simulation.params.b; }, 0.05},
    {"dt", "0.025", false, 4, "0.025", [] { return Simulation.params.dt; }, 0.025},
    {"F0", "1.5", false, 5, "1.5  ", [] { return Simulation.params.F0; }, 1.5},
    {"T0", "3", false, 6, "3    ", [] { return Simulation.params.T0; }, 3},
    {"theta0", "2.5", false, 7, "2.5  ", [] { return Simulation.params.theta0; }, 2.5},
    {"omega0", "-1", false, 8, "-1   ", [] { return Simulation.params.omega0; }, -1},
    {"damping", "3", true, 1, "3", [] { return double(Simulation.dampingKind); }, 3},
    {"driving", "2", true, 2, "2", [] { return double(Simulation.drivingKind); }, 2},
    {"delay", "2.5", true, 3, "2.5", [] { return double(Graphs.timeDelay); }, 2},  // halves to even
};

// GoogleTest finds this overload by the argument's type and prints, say, m=2.5 for a failing case
// instead of the struct's bytes.
void PrintTo(const SetUpCase& c, std::ostream* os) { *os << c.name << "=" << c.value; }

class EachName : public testing::TestWithParam<SetUpCase> {};

// The empty script gives the program nothing to read, so ExitScriptUsedUp is the normal end here,
// and what the test reads afterwards is the state left by the start-up run.
TEST_P(EachName, ReachesTheStartUpRunAndItsFieldFromTheFirstShowing) {
    const SetUpCase& c = GetParam();
    SessionResult r = RunSession("", {"--set", std::string(c.name) + "=" + c.value});
    EXPECT_EQ(r.status, ExitScriptUsedUp) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(c.read(), c.expected);
    const InputScreen& screen = c.onOptionsScreen ? Shell.OptionsScreen : Shell.DataScreen;
    EXPECT_EQ(screen.items[c.field].text, c.fieldText);
    // The run that exists before anything is shown is the run of these settings.
    const MotionSeries expected = ComputeRun(CurrentModel());
    // The session's hook moves theta[PointsPerRun] by one unit in the last place at each wait, so
    // that point can't be compared exactly; ProbePoint, one before it, is the last that can.
    for (int i : {1, 2, ProbePoint}) {
        EXPECT_EQ(Simulation.series.theta[i], expected.theta[i]) << i;
        EXPECT_EQ(Simulation.series.E[i], expected.E[i]) << i;
    }
    EXPECT_EQ(Simulation.params.I, MomentOfInertia(Simulation.params.m, Simulation.params.R));
}

INSTANTIATE_TEST_SUITE_P(SetUp, EachName, testing::ValuesIn(setUpCases),
                         [](const testing::TestParamInfo<SetUpCase>& info) {
                             return std::string(info.param.name);
                         });

// The start-up settings and the screens' texts are two separate sets of defaults: the run starts
// with m = 1 and dt = 0.05 while the data screen offers 0.1 and 0.025. Bringing one into line with
// the other would fail here.
TEST(SetUp, WithoutItTheStartUpRunAndTheScreensAreAsAlways) {
    RunSession("");
    EXPECT_EQ(Simulation.params.m, 1.0);
    EXPECT_EQ(Simulation.params.dt, 0.05);
    EXPECT_EQ(Shell.DataScreen.items[1].text, "0.1  ");
    EXPECT_EQ(Shell.DataScreen.items[4].text, "0.025");
    EXPECT_EQ(Shell.OptionsScreen.items[3].text, "5  ");
    // Sessions share one process, so a value left over from an earlier test's --set would show up
    // here.
    EXPECT_TRUE(Shell.SetUp.empty());
}

TEST(SetUp, TheStartUpRunShowsTheValuesAndUnsetOnesKeepTheirStartUpValues) {
    // Both spellings are covered: the option and its value apart, and --set=b=0.05, where the
    // first equals sign ends the option and b=0.05 is the value.
    RunSession("", {"--set", "theta0=2.5", "--set=b=0.05"});
    EXPECT_EQ(Simulation.series.theta[1], 2.5);
    EXPECT_EQ(Simulation.params.b, 0.05);
    EXPECT_EQ(Simulation.params.m, 1.0);  // the start-up mass, not the screen's 0.1
    // The last point lies 399 steps after t = 0, at 19.95 s with the start-up dt of 0.05; the
    // tolerance leaves room for rounding in the times.
    EXPECT_NEAR(Simulation.series.t[PointsPerRun], 399 * 0.05, 1e-9);
}

// m=0 alone is refused, so this also shows that a value replaced later on the command line isn't
// judged.
TEST(SetUp, ALaterValueOfTheSameNameWins) {
    RunSession("", {"--set", "m=0", "--set", "m=3"});
    EXPECT_EQ(Simulation.params.m, 3);
    EXPECT_EQ(Shell.DataScreen.items[1].text, "3    ");
}

TEST(SetUp, TheScreensAcceptTheSetValuesAsTheyShowThem) {
    // N opens the data screen and Enter accepts it, which takes the fields that were not set as
    // well. That is why dt moves from the start-up 0.05 to the screen's 0.025.
    RunSession("key N\nkey Enter\n", {"--set", "theta0=1.2", "--set", "m=0.5"});
    EXPECT_EQ(Simulation.params.theta0, 1.2);
    EXPECT_EQ(Simulation.params.m, 0.5);
    EXPECT_EQ(Simulation.params.dt, 0.025);  // the screen's own text for a value not set
    RunSession("key O\nkey Enter\n", {"--set", "damping=2", "--set", "delay=40"});
    EXPECT_EQ(Simulation.dampingKind, Friction);
    EXPECT_EQ(Graphs.timeDelay, 40);
}

TEST(SetUp, DampingCodeFourNeedsTheUserFormula) {
    SessionResult r = RunSession("", {"--user-damping", "-b*omega^3", "--set", "damping=4"});
    EXPECT_EQ(r.status, ExitScriptUsedUp) << r.err;
    EXPECT_EQ(Simulation.dampingKind, UserDefined);
}

// A refused value: the one line on standard error, and nothing run.
struct RefusedCase {
    const char* label;
    std::vector<std::string> options;
    // The beginning of the message after "pallorin: "; text beyond it is not compared, so a case
    // may stop short of the full line.
    const char* error;
};

// The widths are checked on the text, not the number: 0.1250 has six characters for a field of
// five, 1.0 three for a field of one, and delay=1000 is refused although 1000 lies within 0 to
// 32767.
const RefusedCase refusedCases[] = {
    {"ZeroMass", {"--set", "m=0"}, "--set m=0: Mass m must be a number other than 0"},
    {"ZeroLength", {"--set", "R=0.0"}, "--set R=0.0: Length R must be a number other than 0"},
    {"RunLeavingTheNumberRange",
     {"--set", "b=-50"},
     "--set b=-50: The motion leaves the range of numbers at t = 7.550 s"},
    {"DampingCodeOutOfRange",
     {"--set", "damping=7"},
     "--set damping=7: Damping code must be 1, 2 or 3 (4 with --user-damping)"},
    {"DampingCodeFourWithoutFormula",
     {"--set", "damping=4"},
     "--set damping=4: Damping code must be 1, 2 or 3 (4 with --user-damping)"},
    {"DampingCodeFiveWithFormula",
     {"--user-damping", "-b*omega", "--set", "damping=5"},
     "--set damping=5: Damping code must be 1, 2, 3 or 4"},
    {"DrivingCodeOutOfRange",
     {"--set", "driving=0"},
     "--set driving=0: Driving code must be 1 or 2"},
    {"NegativeDelay",
     {"--set", "delay=-1"},
     "--set delay=-1: Time delay must be a whole number from 0 to 32767"},
    {"ValueWiderThanTheDataField",
     {"--set", "theta0=0.1250"},
     "--set theta0=0.1250: theta0 takes at most 5 characters, the width of its field"},
    {"ValueWiderThanTheCodeField",
     {"--set", "driving=1.0"},
     "--set driving=1.0: driving takes at most 1 character, the width of its field"},
    {"DelayWiderThanItsField",
     {"--set", "delay=1000"},
     "--set delay=1000: delay takes at most 3 characters, the width of its field"},
    {"Letters", {"--set", "F0=abc"}, "--set F0=abc: F0 takes a number within the range of numbers"},
    {"NoValue", {"--set", "T0="}, "--set T0=: T0 takes a number within the range of numbers"},
    {"NumberTooLargeForAReal",
     {"--set", "omega0=1e999"},
     "--set omega0=1e999: omega0 takes a number within the range of numbers"},
    {"UnknownName",
     {"--set", "M=1"},
     "--set M=1: use NAME=VALUE with NAME one of m, R, b, dt, F0, T0, theta0, omega0, g, "
     "damping, driving, delay"},
    {"NoGravity", {"--set", "g=0"}, "--set g=0: g takes a number above 0"},
    {"GravityUpwards", {"--set", "g=-1"}, "--set g=-1: g takes a number above 0"},
    {"GravityNotANumber",
     {"--set", "g=nan"},
     "--set g=nan: g takes a number within the range of numbers"},
    {"GravityTooLargeForAReal",
     {"--set", "g=1e999"},
     "--set g=1e999: g takes a number within the range of numbers"},
    {"NoEqualsSign",
     {"--set", "theta0"},
     "--set theta0: use NAME=VALUE with NAME one of m, R, b, dt, F0, T0"},
    {"TheFirstBadValueIsNamed",
     {"--set", "m=2", "--set", "dt=x", "--set", "R=0"},
     "--set dt=x: dt takes a number"},
    // Drag with a negative b leaves the range; viscous damping with it alone does not.
    {"TheValueThatSpoilsTheRun",
     {"--set", "b=-10", "--set", "damping=3"},
     "--set damping=3: The motion leaves the range of numbers"},
    {"TheSameTheOtherWayRound",
     {"--set", "damping=3", "--set", "b=-10"},
     "--set b=-10: The motion leaves the range of numbers"},
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.label; }

class RefusedValue : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedValue, EndsTheProgramAtStartUpWithOneLine) {
    const RefusedCase& c = GetParam();
    SessionResult r = RunSession("key G\n", c.options);
    EXPECT_EQ(r.status, ExitBadInput);
    EXPECT_EQ(r.err.rfind(std::string("pallorin: ") + c.error, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "");           // the program did not start
    EXPECT_TRUE(r.clocks.empty());  // not a single wait
}

INSTANTIATE_TEST_SUITE_P(SetUp, RefusedValue, testing::ValuesIn(refusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                             return std::string(info.param.label);
                         });

}  // namespace
