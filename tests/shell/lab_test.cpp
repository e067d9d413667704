// lab_test.cpp - the graph menu's K, Z and M and the keys page, driven by headless scripts:
// kept runs drawn in their colours on scales that hold them, forgotten to the page of no kept
// run, the oldest dropped, M's line against runs known without the integrator, F2, and the
// files of Ctrl+E.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "graphs.h"
#include "session.h"
#include "shell_state.h"
#include "tavolin_plot.h"
#include "tests/simulation/measure_cases.h"

namespace {

// A large undamped swing, as the data screen shows it from its first showing.
const std::vector<std::string> SwingOfOneRadian = {"--set", "theta0=1", "--set",
                                                   "m=1",   "--set",    "dt=0.05"};

// The data screen's field 3 (b) typed over with the value, and the screen accepted: the
// graphs of the new run follow.
std::string NewDamping(const std::string& b) {
    return "key N\nkey Tab\nkey Tab\ntype " + b + std::string(5 - b.size(), ' ') + "\nkey Enter\n";
}

// The trace's message lines that start with the text.
std::vector<std::string> Messages(const ProgramOutput& r, const std::string& start) {
    std::vector<std::string> found;
    const std::string head = "message " + start;
    size_t at = 0;
    while ((at = r.out.find(head, at)) != std::string::npos) {
        const size_t end = r.out.find('\n', at);
        found.push_back(r.out.substr(at + 8, end - at - 8));
        at = end;
    }
    return found;
}

// Pixels of the colour in the rows.
int ColourCount(const SessionResult& r, int colour, int y1, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = 0; x < 640; x++) n += PixelAt(r, x, y) == colour;
    return n;
}

constexpr int Grey = 8, Blue = 9;  // the first two kept runs' colours
constexpr int LegendRows[] = {21, 28};

TEST(KeptRuns, KeptRunIsDrawnInItsColourOnScalesThatHoldBothRuns) {
    SessionResult kept = RunSession("key G\nkey K\n" + NewDamping("2"), SwingOfOneRadian);
    ASSERT_EQ(kept.status, ExitScriptUsedUp);
    EXPECT_EQ(Messages(kept, "Run 1 kept (grey)"),
              std::vector<std::string>{"Run 1 kept (grey). Change a value, then see both"});
    // The kept undamped swing reaches 3.0 rad/s, beyond the damped one's scale.
    const CurveArray& omega = KeptRuns()[0].run.omega;
    const double fastest = *std::max_element(&omega[1], &omega[PointsPerRun] + 1);
    EXPECT_GE(TavolinPlot.scales[2].yMax, fastest);
    EXPECT_GT(ColourCount(kept, Grey, 34, 168), 500);                      // theta
    EXPECT_GT(ColourCount(kept, Grey, 192, 311), 500);                     // omega
    EXPECT_GT(ColourCount(kept, Grey, 335, 455), 100);                     // E
    EXPECT_GT(ColourCount(kept, Grey, LegendRows[0], LegendRows[1]), 10);  // "grey: b = 0"

    SessionResult alone = RunSession(NewDamping("2"), SwingOfOneRadian);
    EXPECT_LT(TavolinPlot.scales[2].yMax, fastest);
    EXPECT_EQ(ColourCount(alone, Grey, 0, 479), 0);
}

TEST(KeptRuns, PhasePageDrawsTheKeptRunsCurvesButOneMovingPendulum) {
    SessionResult r = RunSession("key G\nkey K\n" + NewDamping("2") + "key P\n", SwingOfOneRadian);
    EXPECT_GT(ColourCount(r, Grey, 153, 431), 500);  // phase plane and theta against t
    EXPECT_GT(ColourCount(r, Grey, 34, 129), 100);   // L against t
    EXPECT_EQ(TavolinPlot.scales[4].xMin, -1.0);
}

// The same run once more changes nothing; forgetting gives the page that no kept run ever
// touched, byte for byte.
TEST(KeptRuns, ForgettingGivesThePageAsIfNoRunHadBeenKept) {
    SessionResult again = RunSession("key G\nkey K\nkey K\n", SwingOfOneRadian);
    EXPECT_EQ(Messages(again, "This run"),
              std::vector<std::string>{"This run is kept already: run 1 (grey)"});
    EXPECT_EQ(KeptRuns().size(), 1u);

    SessionResult forgotten =
        RunSession("key G\nkey K\n" + NewDamping("2") + "key Z\nkey 0\n", SwingOfOneRadian);
    EXPECT_EQ(Messages(forgotten, "Kept"), std::vector<std::string>{"Kept runs forgotten"});
    EXPECT_TRUE(KeptRuns().empty());
    std::vector<std::string> damped = SwingOfOneRadian;
    damped.insert(damped.end(), {"--set", "b=2"});
    SessionResult never = RunSession("key G\n", damped);
    EXPECT_TRUE(forgotten.lastScreen == never.lastScreen);

    SessionResult none = RunSession("key G\nkey Z\n", SwingOfOneRadian);
    EXPECT_EQ(Messages(none, "No runs"), std::vector<std::string>{"No runs are kept"});
}

TEST(KeptRuns, FourthKeptRunDropsTheOldestAndTakesItsColour) {
    std::string script = "key G\nkey K\n";
    for (const char* b : {"0.1", "0.2", "0.3"}) script += NewDamping(b) + "key K\n";
    SessionResult r = RunSession(script, SwingOfOneRadian);
    EXPECT_EQ(Messages(r, "Run 4"),
              std::vector<std::string>{
                  "Run 4 kept (grey) in place of run 1. Change a value, then compare them"});
    const auto kept = KeptRuns();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].number, 2);
    EXPECT_EQ(kept[0].colour, Blue);
    EXPECT_EQ(kept[2].number, 4);
    EXPECT_EQ(kept[2].model.params.b, 0.3);
}

// The legend line lies between the top strip and the graphs, whose top tic numbers stand half
// a character above their edges, on every adapter; at 640 x 480 the graphs stay where they are.
TEST(LegendLine, OverlapsNoGraphOnEveryAdapter) {
    for (const char* adapter : {"vga", "ega", "ega64", "mcga", "cga"}) {
        for (const char* keys : {"key G\n", "key G\nkey P\n"}) {
            SCOPED_TRACE(std::string(adapter) + " " + keys);
            SessionResult r = RunSession(keys, {"--adapter", adapter, "--set", "g=1.62"});
            const int cell = GlyphPixels * Tavolin.TextCharSize, top = TopStripBottom() + 1;
            int lit = 0;
            for (int y = top; y < top + cell; y++)
                for (int x = 0; x < 640; x++) lit += PixelAt(r, x, y) != 0;
            EXPECT_GT(lit, 20);  // "g = 1.62 m/s^2"
            for (int v = 1; v <= GraphViewportCount; v++)
                EXPECT_GE(TavolinPlot.viewports[v].y1, top + cell + 1 + cell / 2) << v;
        }
    }
    RunSession("key G\n", {"--set", "g=1.62"});
    EXPECT_EQ(TavolinPlot.viewports[1].y1, 34);
}

// The set-up's values in which a case differs from the start-up values.
std::vector<std::string> SetUpOf(const MeasureCase& c) {
    std::vector<std::string> options;
    const PendulumParameters start;
    for (const RunParameter& row : RunParameters) {
        if (!(row.uses & SetByName) || c.params.*row.value == start.*row.value) continue;
        char value[32];
        std::snprintf(value, sizeof value, "%.10g", c.params.*row.value);
        options.insert(options.end(), {"--set", std::string(row.symbol) + "=" + value});
    }
    if (c.drivingKind != Impulsive)
        options.insert(options.end(), {"--set", "driving=" + std::to_string(c.drivingKind)});
    return options;
}

// The number after the label in the line, or NaN when the line has no such part.
double NumberAfter(const std::string& line, const std::string& label) {
    std::smatch m;
    if (!std::regex_search(line, m, std::regex(label + " ([-+0-9.e]+)"))) return NAN;
    return std::stod(m[1]);
}

// A value the line leaves out where the case has none; else within the case's tolerance and
// the rounding of the printed digits.
void ExpectShown(double shown, double expected, double tolerance, const char* what) {
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(shown)) << what;
    else
        EXPECT_NEAR(shown, expected, tolerance) << what;
}

class MeasureLine : public testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureLine, ShowsTheValuesKnownWithoutTheIntegrator) {
    const MeasureCase& c = GetParam();
    // Without the session's hook, which marks each wait in the run's last angle.
    ProgramOutput r = RunScript("key G\nkey M\n", SetUpOf(c));
    ASSERT_EQ(r.status, ExitScriptUsedUp);
    const std::vector<std::string> lines = Messages(r, "Period");
    ASSERT_EQ(lines.size(), 1u) << r.out;
    const std::string& line = lines[0];
    EXPECT_LE(line.size(), 78u);
    if (c.expected.crests < 2) {
        EXPECT_EQ(line.rfind("Period: fewer than two crests in this run"), 0u);
    }
    const RunMeasurement& e = c.expected;
    const RunMeasurement& t = c.tolerance;
    ExpectShown(NumberAfter(line, "Period"), e.period, t.period + 5e-4 * e.period, "period");
    const double small = NumberAfter(line, "small swing");
    if (!std::isnan(small)) {
        EXPECT_NEAR(small, e.smallSwingPeriod, 5e-4 * e.smallSwingPeriod);
    }
    ExpectShown(NumberAfter(line, "Ampl(?:itude|\\.)"), e.amplitude, t.amplitude + 5e-5,
                "amplitude");
    ExpectShown(NumberAfter(line, "Ratio"), e.ratio, t.ratio + 5e-5, "ratio");
    ExpectShown(NumberAfter(line, "dE"), e.energyChange, t.energyChange + 5e-3, "dE");
}

INSTANTIATE_TEST_SUITE_P(Runs, MeasureLine, testing::ValuesIn(MeasureCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// F2 shows the keys page from either menu; any key goes back, to the page drawn again at
// once on the graph menu.
TEST(KeysPage, FTwoShowsItFromEitherMenuAndAnyKeyGoesBack) {
    SessionResult shown = RunSession("key G\nkey F2\n");
    EXPECT_NE(shown.out.find("message Press <Enter> to return to the menu."), std::string::npos);
    EXPECT_EQ(PixelAt(shown, 600, 450), 1);  // the page's blue input port
    SessionResult back = RunSession("key G\nkey F2\nkey Enter\n");
    SessionResult page = RunSession("key G\n");
    EXPECT_TRUE(back.lastScreen == page.lastScreen);
    EXPECT_EQ(PausesOfAtLeast(back, 399 * 5), 1);  // drawn again without the animation

    SessionResult title = RunSession("key F2\n");
    EXPECT_EQ(PixelAt(title, 600, 450), 1);
    SessionResult cleared = RunSession("key F2\nkey x\n");
    EXPECT_EQ(PixelAt(cleared, 600, 450), 0);
    EXPECT_EQ(Shell.MainMenu.current, ChoiceNewData);
}

TEST(KeysPage, ListsTheKeysBeyondTheMenus) {
    RunSession("");
    std::string page;
    for (int k = 1; k <= Shell.KeysScreen.itemCount; k++) page += Shell.KeysScreen.items[k].text;
    for (const char* key : {"Space", "Esc", "Ctrl+S", "Ctrl+E", "    K ", "    Z ", "    M ",
                            "    S ", "    B ", "F2"})
        EXPECT_NE(page.find(key), std::string::npos) << key;
}

// Ctrl+E's files: the current run's, then each kept run's, named to sort with them.
TEST(KeptRuns, CtrlEWritesEveryKeptRunWithItsParametersAndColour) {
    RunSession("key G\nkey K\n" + NewDamping("0.5") + "key K\n" + NewDamping("1"),
               SwingOfOneRadian);
    const std::vector<SavedFile> files = RunFiles();
    std::vector<std::string> names;
    for (const SavedFile& f : files) names.push_back(f.extension);
    EXPECT_EQ(names, (std::vector<std::string>{".csv", ".txt", "-kept1.csv", "-kept1.txt",
                                               "-kept2.csv", "-kept2.txt"}));
    EXPECT_EQ(files[2].bytes, RunCsvText(KeptRuns()[0].run));
    EXPECT_NE(files[3].bytes.find("\nb = 0 N.s/m\n"), std::string::npos) << files[3].bytes;
    EXPECT_NE(files[5].bytes.find("\nb = 0.5 N.s/m\n"), std::string::npos);
    EXPECT_NE(files[5].bytes.find("\ncolour = blue\n"), std::string::npos);
    EXPECT_NE(files[1].bytes.find("\nb = 1 N.s/m\n"), std::string::npos);
    EXPECT_EQ(files[1].bytes.find("colour"), std::string::npos);
}

}  // namespace
