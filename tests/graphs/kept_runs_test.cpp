// kept_runs_test.cpp - the runs kept to compare: numbers, colours, the oldest dropped, the
// same run kept once, all forgotten.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "graphs.h"
#include "simulation.h"
#include "support/curve_colours.h"

namespace {

// Checks the list of runs kept for comparison by keeping runs that differ only in damping
// coefficient, then reading back their numbers, colours and order. The list and its numbering
// outlive a single test, so each test starts from ResetGraphs; ForgetKeptRuns would not do, as it
// lets the numbers go on.
class KeptRunsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGraphs(); }
    void TearDown() override { ResetGraphs(); }

    // The start-up model with another damping coefficient, and its run.
    static KeepOutcome Keep(double b) {
        PendulumModel model{PendulumParameters{}, Viscous, Impulsive, nullptr};
        model.params.b = b;
        return KeepRun(ComputeRun(model), model);
    }
};

TEST_F(KeptRunsTest, ThreeRunsGetNumbersAndColoursNoCurveOfTheCurrentRunHas) {
    for (double b : {0.1, 0.2, 0.3}) EXPECT_FALSE(Keep(b).already);
    const auto kept = KeptRuns();
    ASSERT_EQ(kept.size(), 3u);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(kept[i].number, i + 1);
        // 0.1 * 3 gives 0.30000000000000004, not the literal 0.3, so an exact comparison would
        // fail for the third run.
        EXPECT_DOUBLE_EQ(kept[i].model.params.b, 0.1 * (i + 1));
        // Entry 0 is skipped because the plot colours are numbered from 1.
        EXPECT_EQ(std::count(std::begin(CurveColours) + 1, std::end(CurveColours), kept[i].colour),
                  0);
        EXPECT_NE(kept[i].colour, 7) << "the frames' light grey";
        for (int j = 0; j < i; j++) EXPECT_NE(kept[i].colour, kept[j].colour);
    }
    EXPECT_EQ(std::string(kept[0].colourName), "grey");
}

TEST_F(KeptRunsTest, FourthRunDropsTheOldestAndTakesItsColour) {
    for (double b : {0.1, 0.2, 0.3}) Keep(b);
    // Copied before the fourth Keep, which drops run 1 and moves run 2 to the front.
    const int16_t oldestColour = KeptRuns()[0].colour;
    const KeepOutcome fourth = Keep(0.4);
    EXPECT_EQ(fourth.dropped, 1);
    EXPECT_EQ(fourth.kept->number, 4);
    EXPECT_EQ(fourth.kept->colour, oldestColour);
    const auto kept = KeptRuns();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].number, 2);
    EXPECT_EQ(kept[2].number, 4);
}

TEST_F(KeptRunsTest, RunKeptAlreadyChangesNothing) {
    Keep(0.1);
    Keep(0.2);
    const KeepOutcome again = Keep(0.1);
    EXPECT_TRUE(again.already);
    EXPECT_EQ(again.kept->number, 1);
    EXPECT_EQ(KeptRuns().size(), 2u);
    // The repeated run used up no number, so this one gets 3, not 4.
    EXPECT_EQ(Keep(0.3).kept->number, 3);
}

TEST_F(KeptRunsTest, ForgettingLeavesNoneAndTheNumbersGoOn) {
    Keep(0.1);
    Keep(0.2);
    ForgetKeptRuns();
    EXPECT_TRUE(KeptRuns().empty());
    // Same damping as the forgotten run 1, yet it counts as new: numbering continues at 3 while
    // the colours start over at grey.
    const KeepOutcome next = Keep(0.1);
    EXPECT_FALSE(next.already);
    EXPECT_EQ(next.kept->number, 3);
    EXPECT_EQ(std::string(next.kept->colourName), "grey");
}

}  // namespace
