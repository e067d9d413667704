// long_run_pages_test.cpp - the graph menu's S and B in headless sessions: the section's and
// the sweep's pages and CSVs in the three kinds of motion of the classic driven pendulum,
// the refusals, the same bytes on any number of threads, and the keys on their pages.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "graphs.h"
#include "session.h"
#include "shell_state.h"
#include "support/temp_dir.h"

namespace {

const std::string NeedsTheDrive =
    "message The section and the sweep need the sinusoidal drive (driving code 2, T0 > 0)\nbeep\n";

// The textbook set-up: natural frequency 1/s, damping 0.5/s, drive frequency 2/3.
std::vector<std::string> Classic(const std::string& F0) {
    return {"--set",    "m=1",   "--set",    "R=9.8", "--set",     "b=48.02", "--set",
            "T0=9.425", "--set", "dt=0.047", "--set", "driving=2", "--set",   "F0=" + F0};
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct CsvRow {
    std::vector<double> cells;
};

// The rows of a CSV after its header.
std::vector<CsvRow> CsvRows(const std::string& text) {
    std::vector<CsvRow> rows;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        CsvRow row;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ',')) row.cells.push_back(std::stod(cell));
        rows.push_back(row);
    }
    return rows;
}

// The CSV the session's `csv` line wrote after the keys.
std::string SessionCsv(const std::string& keys, const std::vector<std::string>& options,
                       SessionResult* result = nullptr) {
    const std::string path = PrivateTempPath("long_run.csv");
    std::remove(path.c_str());
    SessionResult r = RunSession("key G\n" + keys + "csv " + path + "\n", options);
    EXPECT_EQ(r.status, ExitScriptUsedUp) << r.err;
    if (result) *result = r;
    return ReadFile(path);
}

// Distinct (theta, omega) of a section's rows at a tolerance.
size_t DistinctSamples(const std::vector<CsvRow>& rows, double tolerance) {
    std::set<std::pair<long long, long long>> cells;
    for (const CsvRow& r : rows)
        cells.insert({std::llround(r.cells[2] / tolerance), std::llround(r.cells[3] / tolerance)});
    return cells.size();
}

// The largest change of theta or omega from a row to the row `stride` after it.
double LargestGap(const std::vector<CsvRow>& rows, size_t stride) {
    double gap = 0;
    for (size_t i = stride; i < rows.size(); i++)
        for (int c : {2, 3})
            gap = std::fmax(gap, std::fabs(rows[i].cells[c] - rows[i - stride].cells[c]));
    return gap;
}

bool SectionShown(const SessionResult& r) {
    return ColourShown(r, 11, 60) && Graphs.page == SectionPage;
}

TEST(LongRunPages, WithoutTheSinusoidalDriveSAndBAreRefusedWithABeepAndNothingChanges) {
    SessionResult r = RunSession("key G\nkey S\nkey B\n");
    EXPECT_EQ(r.status, ExitScriptUsedUp);
    EXPECT_NE(r.out.find(NeedsTheDrive + NeedsTheDrive), std::string::npos) << r.out;
    EXPECT_EQ(Graphs.page, TimePage);
    EXPECT_TRUE(ColourShown(r, 13, 24));  // the time page's kinetic energy
    r = RunSession("key G\nkey S\n", {"--set", "driving=2", "--set", "T0=0"});
    EXPECT_NE(r.out.find(NeedsTheDrive), std::string::npos);
}

TEST(LongRunPages, PeriodOneRepeatsOneSampleAfterTheTransient) {
    SessionResult r;
    const std::vector<CsvRow> rows = CsvRows(SessionCsv("key S\n", Classic("8.82"), &r));
    ASSERT_EQ(rows.size(), 2000u);
    EXPECT_EQ(rows.front().cells[0], 101);  // k counts the periods from the start
    EXPECT_EQ(rows.back().cells[0], 2100);
    EXPECT_EQ(rows.back().cells[1], 2100 * 9.425);
    EXPECT_LT(LargestGap(rows, 1), 1e-9);
    EXPECT_TRUE(SectionShown(r));
}

TEST(LongRunPages, PeriodTwoAlternatesBetweenTwoClusters) {
    const std::vector<CsvRow> rows = CsvRows(SessionCsv("key S\n", Classic("10.5")));
    ASSERT_EQ(rows.size(), 2000u);
    EXPECT_LT(LargestGap(rows, 2), 1e-9);
    EXPECT_EQ(DistinctSamples(rows, 1e-5), 2u);
}

TEST(LongRunPages, TheChaoticCaseHardlyEverComesBackToAPoint) {
    const std::vector<CsvRow> rows = CsvRows(SessionCsv("key S\n", Classic("14.7")));
    ASSERT_EQ(rows.size(), 2000u);
    EXPECT_GE(DistinctSamples(rows, 1e-5), 1900u);
    for (const CsvRow& row : rows) EXPECT_TRUE(row.cells[2] >= -M_PI && row.cells[2] < M_PI);
}

TEST(LongRunPages, TheSetUpChoosesTheSectionsPeriods) {
    std::vector<std::string> options = Classic("14.7");
    for (const char* count : {"transient=3", "periods=7"})
        options.insert(options.end(), {"--set", count});
    const std::vector<CsvRow> rows = CsvRows(SessionCsv("key S\n", options));
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows.front().cells[0], 4);
}

// The sweep screen opens with F0 from 0 to twice the current F0 in 400 values, 50 plotted.
TEST(LongRunPages, TheSweepWithItsDefaultsFillsTheDiagram) {
    SessionResult r;
    const std::string csv = SessionCsv("key B\nkey Enter\n", Classic("7"), &r);
    const std::vector<CsvRow> rows = CsvRows(csv);
    ASSERT_EQ(rows.size(), 400u * 50);
    EXPECT_EQ(csv.rfind("value,k,theta,omega\n0,101,", 0), 0u);
    EXPECT_EQ(rows.back().cells[0], 14);
    EXPECT_EQ(rows.back().cells[1], 150);
    EXPECT_EQ(Graphs.page, DiagramPage);
    EXPECT_TRUE(ColourShown(r, 11, 60));
}

TEST(LongRunPages, OneTwoAndEightThreadsGiveTheSameCsvAndPicture) {
    const std::string keys =
        "key B\ntype 1\ntype 8.8         \ntype 14.7        \ntype 60  \nkey Enter\n";
    std::string csv[3];
    std::vector<uint8_t> screen[3];
    const char* threads[] = {"1", "2", "8"};
    for (int i = 0; i < 3; i++) {
        std::vector<std::string> options = Classic("1");
        options.insert(options.end(), {"--threads", threads[i]});
        SessionResult r;
        csv[i] = SessionCsv(keys, options, &r);
        screen[i] = r.lastScreen;
    }
    EXPECT_EQ(CsvRows(csv[0]).size(), 60u * 50);
    EXPECT_EQ(csv[1], csv[0]);
    EXPECT_EQ(csv[2], csv[0]);
    EXPECT_TRUE(screen[1] == screen[0]);
    EXPECT_TRUE(screen[2] == screen[0]);
}

// Each field of the sweep screen with a value it refuses: the reason and a beep, the
// editor again on the field, and Esc then back to the graph menu with the page unchanged.
TEST(LongRunPages, TheSweepScreenRefusesEachBadFieldAndEscChangesNothing) {
    const struct {
        const char* typed;
        const char* reason;
    } cases[] = {
        {"x", " INPUT SCREEN ERROR: Letters in Numeric field  1 "},
        {"4", "Parameter code must be 1, 2 or 3"},
        {"1\ntype 14          ", "From and to must differ"},
        {"1\nkey Tab\nkey Tab\ntype 1   ",
         "Number of values must be a whole number from 2 to 2000"},
        {"1\nkey Tab\nkey Tab\ntype 2001",
         "Number of values must be a whole number from 2 to 2000"},
        {"1\nkey Tab\nkey Tab\nkey Tab\ntype 1000001",
         "Transient periods must be a whole number from 0 to 1000000"},
        {"1\nkey Tab\nkey Tab\nkey Tab\nkey Tab\ntype 0   ",
         "Plotted periods must be a whole number from 1 to 1000"},
        {"2\ntype -1          ",
         "The section and the sweep need the sinusoidal drive (driving code 2, T0 > 0)"},
    };
    for (const auto& c : cases) {
        SessionResult r = RunSession(
            "key G\nkey B\ntype " + std::string(c.typed) + "\nkey Enter\nkey Esc\n", Classic("7"));
        EXPECT_EQ(r.status, ExitScriptUsedUp);
        EXPECT_NE(r.out.find(std::string("message ") + c.reason), std::string::npos)
            << c.typed << "\n"
            << r.out;
        EXPECT_NE(r.out.find("beep"), std::string::npos);
        EXPECT_EQ(Graphs.page, TimePage) << c.typed;
        EXPECT_TRUE(ColourShown(r, 13, 24)) << c.typed;  // the time page drawn again
    }
}

TEST(LongRunPages, ARunThatLeavesTheRangeOfNumbersStopsWithThePeriodNamed) {
    std::vector<std::string> options = Classic("1");
    options.insert(options.end(), {"--set", "b=-100"});  // a damping that feeds the motion
    SessionResult r;
    const std::string csv = SessionCsv("key S\n", options, &r);
    EXPECT_EQ(csv, "k,t,theta,omega\n");  // it left the range within the transient
    const size_t at = r.out.find("message The motion leaves the range of numbers in period ");
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("beep", at), std::string::npos);
    EXPECT_EQ(r.out.find("nan"), std::string::npos);
}

TEST(LongRunPages, ValuesReadsThetaAndOmegaOnTheSection) {
    SessionResult r =
        RunSession("key G\nkey S\nkey V\nclick 340 300\nclick 5 470\n", Classic("14.7"));
    EXPECT_EQ(r.status, ExitScriptUsedUp);
    EXPECT_NE(r.out.find("message       theta = "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" rad  :   omega = "), std::string::npos);
    EXPECT_NE(r.out.find(" rad/s\n"), std::string::npos);
}

// Help over the section draws the section again at once; the graph menu's pages go on.
TEST(LongRunPages, HelpOverAPageOfALongRunShowsThePageAgain) {
    SessionResult r = RunSession("key G\nkey S\nkey H\nkey Enter\n", Classic("14.7"));
    EXPECT_TRUE(SectionShown(r));
    r = RunSession("key G\nkey S\nkey P\n", Classic("14.7"));
    EXPECT_EQ(Graphs.page, PhasePage);
}

}  // namespace
