// main_loop_test.cpp - the main loop and the graph loop driven by headless scripts: what
// each menu choice runs, what is on the screen afterwards, and when the run is recomputed.
#include <gtest/gtest.h>

#include "graphs.h"
#include "session.h"
#include "shell_state.h"
#include "support/curve_colours.h"
#include "tavolin_ui.h"

namespace {

constexpr uint64_t AnimationMs = 399 * 5;  // 399 plotted points at the start-up delay of 5 ms

// Page 1 draws the kinetic and potential energy; page 2 the phase curve.
bool TimePageShown(const SessionResult& r) {
    return ColourShown(r, 13, 24) && ColourShown(r, 14, 24) && !ColourShown(r, 11);
}
bool PhasePageShown(const SessionResult& r) {
    return ColourShown(r, 11, 24) && !ColourShown(r, 13);
}
// Button 6 (x = 490) exists on the graph menu only.
bool GraphMenuShown(const SessionResult& r) { return PixelAt(r, 460, 12) != 0; }
bool MainMenuShown(const SessionResult& r) {
    return PixelAt(r, 40, 12) != 0 && PixelAt(r, 460, 12) == 0;
}

TEST(MainLoop, StartUpSetsColoursAndOffersTheTitleWithTheMainMenu) {
    SessionResult r = RunSession("");
    EXPECT_EQ(r.status, ExitScriptUsedUp);
    for (int i = 1; i <= PlotColourCount; i++)
        EXPECT_EQ(Graphs.PlotColour[i], CurveColours[i]) << i;
    EXPECT_EQ(Tavolin.BackgroundColour, 0);
    EXPECT_TRUE(MainMenuShown(r));
    EXPECT_EQ(PixelAt(r, 600, 450), 1);  // the title page's blue input port
    EXPECT_EQ(Shell.MainMenu.current, ChoiceNewData);
}

TEST(MainLoop, GraphsRightAfterStartUpShowsTheStartUpRun) {
    SessionResult r = RunSession("key G\n");
    EXPECT_EQ(r.status, ExitScriptUsedUp);
    EXPECT_EQ(Simulation.params.m, 1.0);
    EXPECT_EQ(Simulation.params.dt, 0.05);
    EXPECT_NEAR(Simulation.series.t[PointsPerRun], 399 * 0.05, 1e-9);
    EXPECT_EQ(Simulation.series.theta[1], 0.1);
    EXPECT_EQ(r.freshRuns, 0);  // the start-up run is shown, not a new one
    EXPECT_TRUE(TimePageShown(r));
    EXPECT_TRUE(GraphMenuShown(r));
}

// Esc keeps the parameters, so the last run is still theirs and is not computed again.
TEST(MainLoop, NewDataLeftWithEscKeepsTheRunAndShowsTheLastPage) {
    SessionResult r = RunSession("key G\nkey P\nkey R\nkey N\ntype 0.5  \nkey Esc\n");
    EXPECT_EQ(r.status, ExitScriptUsedUp);
    EXPECT_EQ(Simulation.params.m, 1.0);
    EXPECT_EQ(Simulation.params.I, 1.0);
    EXPECT_EQ(Graphs.page, PhasePage);
    EXPECT_EQ(r.freshRuns, 0);
    EXPECT_TRUE(PhasePageShown(r));
    EXPECT_TRUE(GraphMenuShown(r));
    EXPECT_EQ(Shell.MainMenu.current, ChoiceGraphs);
}

TEST(MainLoop, NewDataOnTheGraphMenuGoesToTheDataScreenAndBack) {
    SessionResult r = RunSession("key G\nkey N\nkey Enter\n");
    EXPECT_EQ(r.status, ExitScriptUsedUp);
    EXPECT_EQ(Simulation.params.m, 0.1);  // the data screen was accepted
    EXPECT_EQ(r.freshRuns, 1);
    EXPECT_TRUE(GraphMenuShown(r));
    EXPECT_TRUE(TimePageShown(r));
    EXPECT_EQ(Shell.GraphMenu.current, GraphNewData);  // the graph menu opens where it was left
    // "Return" now leads to the main menu, whose current item is "Graphs".
    r = RunSession("key G\nkey N\nkey Enter\nkey R\n");
    EXPECT_TRUE(MainMenuShown(r));
    EXPECT_EQ(Shell.MainMenu.current, ChoiceGraphs);
}

TEST(MainLoop, ChoosingThePageShownDrawsItAgainWithItsAnimation) {
    struct Case {
        const char* script;
        int animations;
        GraphPage page;
    } cases[] = {
        {"key G\n", 1, TimePage},
        {"key G\nkey 0\n", 2, TimePage},
        {"key G\nkey P\n", 2, PhasePage},
        {"key G\nkey P\nkey P\n", 3, PhasePage},
    };
    for (const Case& c : cases) {
        SessionResult r = RunSession(c.script);
        EXPECT_EQ(PausesOfAtLeast(r, AnimationMs), c.animations) << c.script;
        EXPECT_EQ(Graphs.page, c.page) << c.script;
        EXPECT_EQ(c.page == TimePage ? TimePageShown(r) : PhasePageShown(r), true) << c.script;
    }
}

TEST(MainLoop, ValuesLeavesThePageAndOffersTheGraphMenuOverIt) {
    // A click inside the phase plot, then one outside every graph ends the read-out.
    SessionResult r = RunSession("key G\nkey P\nkey V\nclick 270 290\nclick 20 470\n");
    EXPECT_EQ(r.status, ExitScriptUsedUp);
    EXPECT_EQ(Graphs.page, PhasePage);
    EXPECT_EQ(Shell.GraphMenu.current, GraphValues);
    EXPECT_TRUE(PhasePageShown(r));
    EXPECT_TRUE(GraphMenuShown(r));
    EXPECT_EQ(PausesOfAtLeast(r, AnimationMs), 2);  // nothing was animated again
}

// Enter takes the run the screen checked; Esc keeps the last run.
TEST(MainLoop, AfterOptionsTheMainMenuIsOfferedOverTheOptionsScreen) {
    for (const auto& [leave, freshRuns] : {std::pair{"key Enter\n", 1}, {"key Esc\n", 0}}) {
        SessionResult r = RunSession(std::string("key O\n") + leave);
        EXPECT_EQ(r.status, ExitScriptUsedUp);
        EXPECT_TRUE(MainMenuShown(r)) << leave;
        EXPECT_EQ(PixelAt(r, 600, 450), 1) << leave;  // the options screen's input port
        EXPECT_EQ(r.freshRuns, freshRuns) << leave;
        EXPECT_EQ(Shell.MainMenu.current, ChoiceOptions);
    }
}

TEST(MainLoop, AfterHelpAndAnyKeyOnlyTheMenuBarIsLeft) {
    for (const char* key : {"key Enter\n", "key x\n", "key F5\n"}) {
        SessionResult r = RunSession(std::string("key H\n") + key);
        EXPECT_EQ(r.status, ExitScriptUsedUp);
        EXPECT_TRUE(MainMenuShown(r)) << key;
        for (int colour = 1; colour < 16; colour++) EXPECT_FALSE(ColourShown(r, colour, 24)) << key;
    }
}

TEST(MainLoop, HelpOnTheGraphMenuShowsHelpThenTheLastPageAtOnce) {
    SessionResult help = RunSession("key G\nkey P\nkey H\n");
    EXPECT_NE(help.out.find("message Press <Enter> to return to the menu."), std::string::npos);
    EXPECT_EQ(PixelAt(help, 600, 450), 1);  // the help page is up, waiting for a key
    SessionResult r = RunSession("key G\nkey P\nkey H\nkey Space\n");
    EXPECT_EQ(r.status, ExitScriptUsedUp);
    EXPECT_TRUE(PhasePageShown(r));
    EXPECT_TRUE(GraphMenuShown(r));
    EXPECT_EQ(Graphs.page, PhasePage);
    EXPECT_EQ(PausesOfAtLeast(r, AnimationMs), 2);  // drawn again without the animation
}

TEST(MainLoop, QuitEndsTheProgramAtOnceWherever) {
    for (const char* script : {"key Q\n", "key q\n", "key G\nkey R\nkey Q\n",
                               "key H\nkey x\nkey Q\n", "click 400 12\n"}) {
        SessionResult r = RunSession(std::string(script) + "key G\n");
        EXPECT_EQ(r.status, ExitNormal) << script;
    }
}

TEST(MainLoop, ClicksOnMenuButtonsChooseLikeKeys) {
    // Graphs (x = 130), then Phase plot (x = 130) on the graph menu.
    SessionResult r = RunSession("click 130 12\nclick 130 12\n");
    EXPECT_EQ(Graphs.page, PhasePage);
    EXPECT_TRUE(PhasePageShown(r));
}

}  // namespace
