// pages_test.cpp - the two graph pages: frames, curves and titles in their colours, the
// finished page against the page drawn at once, the energy scale, Esc and Space.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "graphs_fixture.h"
#include "phase_page.h"
#include "support/temp_dir.h"
#include "support/test_hooks.h"
#include "time_page.h"

namespace {

//------------------------------------------------------------------------------------
// Frames
//------------------------------------------------------------------------------------
struct FrameCase {
    int v;
    GraphPage page;
};

class FrameTest : public GraphsTest, public ::testing::WithParamInterface<FrameCase> {};

// Each viewport is a light grey outline on its layout rectangle with black inside.
TEST_P(FrameTest, OutlineOnTheLayoutRectangle) {
    Start();
    Run(0, 0, 0);  // nothing moves: the curves lie on the middle lines, clear of the checks
    DrawGraphPage(GetParam().page);
    const int v = GetParam().v;
    const PixelRect r = LayoutRect[v];
    const Viewport& stored = TavolinPlot.viewports[v];
    EXPECT_EQ(stored.x1, r.x1);
    EXPECT_EQ(stored.y1, r.y1);
    EXPECT_EQ(stored.x2, r.x2);
    EXPECT_EQ(stored.y2, r.y2);

    const int qx = r.x1 + (r.x2 - r.x1) / 4, qy = r.y1 + (r.y2 - r.y1) / 4;
    for (auto [x, y] : {std::pair{r.x1, r.y1}, {r.x2, r.y1}, {r.x1, r.y2}, {r.x2, r.y2}})
        EXPECT_EQ(SurfacePixel(x, y), 7) << "corner " << x << "," << y;
    // On each edge at a quarter of its length: the edge grey, inside black, outside not grey.
    struct Probe {
        int x, y, dx, dy;  // edge pixel and the outward step
    };
    for (const Probe& p : {Probe{r.x1, qy, -1, 0}, Probe{qx, r.y1, 0, -1}, Probe{qx, r.y2, 0, 1}}) {
        EXPECT_EQ(SurfacePixel(p.x, p.y), 7) << "edge " << p.x << "," << p.y;
        EXPECT_EQ(SurfacePixel(p.x - p.dx, p.y - p.dy), 0) << "inside " << p.x << "," << p.y;
        EXPECT_NE(SurfacePixel(p.x + p.dx, p.y + p.dy), 7) << "outside " << p.x << "," << p.y;
    }
    // The right edge is the last screen column for viewports 1, 2, 3, 5 and 7.
    EXPECT_EQ(SurfacePixel(r.x2, qy), 7);
    EXPECT_EQ(SurfacePixel(r.x2 - 1, qy), 0);
}

INSTANTIATE_TEST_SUITE_P(Layout, FrameTest,
                         ::testing::Values(FrameCase{1, TimePage}, FrameCase{2, TimePage},
                                           FrameCase{3, TimePage}, FrameCase{4, PhasePage},
                                           FrameCase{5, PhasePage}, FrameCase{6, PhasePage},
                                           FrameCase{7, PhasePage}),
                         [](const testing::TestParamInfo<FrameCase>& info) {
                             return "Viewport" + std::to_string(info.param.v) + "On" +
                                    PageName(info.param.page);
                         });

//------------------------------------------------------------------------------------
// Curves and texts in their colours
//------------------------------------------------------------------------------------
struct ColourCase {
    GraphPage page;
    int v;
    int colour;
    const char* what;
};

class CurveColourTest : public GraphsTest, public ::testing::WithParamInterface<ColourCase> {};

// The start-up run draws each curve in its colour in its own viewport only.
TEST_P(CurveColourTest, CurveInItsViewport) {
    Start();
    DrawGraphPage(GetParam().page);
    const int first = GetParam().page == TimePage ? 1 : 4,
              last = GetParam().page == TimePage ? 3 : 7;
    for (int v = first; v <= last; v++) {
        const int n = CountColour(LayoutRect[v], GetParam().colour);
        if (v == GetParam().v)
            EXPECT_GT(n, 100) << GetParam().what;
        else
            EXPECT_EQ(n, 0) << GetParam().what << " in viewport " << v;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Curves, CurveColourTest,
    ::testing::Values(ColourCase{TimePage, 1, 10, "theta"}, ColourCase{TimePage, 2, 12, "omega"},
                      ColourCase{TimePage, 3, 15, "E"}, ColourCase{TimePage, 3, 14, "PE"},
                      ColourCase{TimePage, 3, 13, "KE"},
                      ColourCase{PhasePage, 4, 11, "phase plane"},
                      ColourCase{PhasePage, 5, 10, "theta against t"},
                      ColourCase{PhasePage, 6, 12, "L against t"},
                      ColourCase{PhasePage, 7, 15, "pendulum"}),
    [](const testing::TestParamInfo<ColourCase>& info) { return ReadableName(info.param.what); });

struct LabelCase {
    GraphPage page;
    int v;
    int side;
    int colour;
    std::string text;
};

class LabelTest : public GraphsTest, public ::testing::WithParamInterface<LabelCase> {};

// Every pixel of the text, written alone where it belongs, is on the page in its colour.
TEST_P(LabelTest, TextInItsColourAndPlace) {
    const LabelCase& c = GetParam();
    Start();
    Run(0, 0, 0);
    DrawGraphPage(c.page);
    const std::vector<uint8_t> page = FramebufferCopy();

    ClearGraphicsScreen();
    UseViewport(c.v);
    SetDrawColour(c.colour);
    LabelViewport(c.side, c.text);
    const std::vector<uint8_t> alone = FramebufferCopy();
    int pixels = 0;
    for (size_t i = 0; i < alone.size(); i++) {
        if (alone[i] == 0) continue;
        pixels++;
        ASSERT_EQ(page[i], c.colour) << "pixel " << i % SurfaceWidth() << "," << i / SurfaceWidth();
    }
    EXPECT_GT(pixels, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LabelTest,
    ::testing::Values(LabelCase{TimePage, 1, 4, 10, "theta vs time"},
                      LabelCase{TimePage, 2, 4, 12, "omega vs time"},
                      LabelCase{TimePage, 3, 4, 15, "E vs t" + std::string(24, ' ')},
                      LabelCase{TimePage, 3, 4, 14,
                                std::string(11, ' ') + "PE vs t" + std::string(12, ' ')},
                      LabelCase{TimePage, 3, 4, 13, std::string(23, ' ') + "KE vs t"},
                      LabelCase{PhasePage, 4, 3, 10, "Angle (rad)"},
                      LabelCase{PhasePage, 4, 0, 12, " Angular Momentum (kg m^2/sec)"},
                      LabelCase{PhasePage, 4, 4, 11, "Phase Plane"}),
    [](const testing::TestParamInfo<LabelCase>& info) { return ReadableName(info.param.text); });

//------------------------------------------------------------------------------------
// The finished page
//------------------------------------------------------------------------------------
struct FinishedCase {
    GraphPage page;
    const char* run;
    double theta0, omega0, b;
};

class FinishedPageTest : public GraphsTest, public ::testing::WithParamInterface<FinishedCase> {};

// The final pass restores what the erasing marks took off frames, axes, tic marks and titles
// and then draws the curves whole, so the animated page is the page drawn at once.
TEST_P(FinishedPageTest, IsThePageDrawnAtOnce) {
    const FinishedCase& c = GetParam();
    Start();
    Run(c.theta0, c.omega0, c.b);
    DrawGraphPage(c.page);
    const std::vector<uint8_t> animated = FramebufferCopy();
    EXPECT_TRUE(WriteScreenPng(PrivateTempPath("graph_page_" + std::to_string(c.page) + ".png")));

    RedrawGraphPage(c.page);
    EXPECT_EQ(Difference(animated, FramebufferCopy()), "");
}

INSTANTIATE_TEST_SUITE_P(Pages, FinishedPageTest,
                         ::testing::Values(FinishedCase{TimePage, "start-up swing", 0.1, 0, 0},
                                           FinishedCase{PhasePage, "start-up swing", 0.1, 0, 0},
                                           FinishedCase{TimePage, "wide swing", 2.5, 0, 0},
                                           FinishedCase{PhasePage, "wide swing", 2.5, 0, 0},
                                           FinishedCase{TimePage, "damped spin", 1, 6, 0.3},
                                           FinishedCase{PhasePage, "damped spin", 1, 6, 0.3}),
                         [](const testing::TestParamInfo<FinishedCase>& info) {
                             return PageName(info.param.page) +
                                    ReadableName(std::string("of a ") + info.param.run);
                         });

// Headless with nothing watching, the steps are paced but not drawn: the page ends as the
// animated one (watched by a hook on its pauses) on every adapter, over kept runs too, at the
// same time.
TEST_F(GraphsTest, UnwatchedPageEndsAsTheAnimatedOneOnEveryAdapter) {
    for (const char* adapter : {"vga", "ega", "ega64", "mcga", "cga"})
        for (GraphPage page : {TimePage, PhasePage})
            for (bool kept : {false, true}) {
                std::vector<uint8_t> screens[2];
                uint64_t elapsed[2] = {};
                for (bool watched : {true, false}) {
                    Start("", true, adapter);
                    if (kept) {
                        Run(2.5, 0, 0);
                        KeepRun(LastRun(), CurrentModel());
                        Run(1, 6, 0.3);
                        KeepRun(LastRun(), CurrentModel());
                    }
                    Run(0.8, -1, 0.1);
                    SetTimeDelay(3);
                    if (watched) SetPauseHook([] {});
                    const uint64_t before = PlatformClockMs();
                    DrawGraphPage(page);
                    elapsed[watched] = PlatformClockMs() - before;
                    screens[watched] = FramebufferCopy();
                    SetPauseHook(nullptr);
                }
                EXPECT_EQ(Difference(screens[false], screens[true]), "")
                    << adapter << ", " << PageName(page) << (kept ? ", kept runs" : "");
                EXPECT_EQ(elapsed[false], elapsed[true]);
            }
}

// Space typed before the page holds it at its first point headless too: the page waits
// there, showing its first step.
TEST_F(GraphsTest, SpaceTypedBeforeThePageHoldsItAtItsFirstStep) {
    Start("key Space\nkey Space\n");
    PlatformWait();
    SetTimeDelay(10);
    std::vector<uint8_t> held;
    SetEventHook([&] {
        if (held.empty()) held = FramebufferCopy();
    });
    DrawGraphPage(TimePage);
    SetEventHook(nullptr);
    const std::vector<uint8_t> finished = FramebufferCopy();
    RedrawGraphPage(TimePage);
    EXPECT_EQ(Difference(finished, FramebufferCopy()), "");
    ASSERT_FALSE(held.empty());
    EXPECT_NE(Difference(held, finished), "");
    DrawTimePageFrame(RunsToDraw{LastRun(), CurrentModel(), {}});
    EXPECT_NE(Difference(held, FramebufferCopy()), "") << "the held page shows no step";
}

// A tiny swing gives energies too close together for tic marks: the refusal is shown and
// awaited once, when the frame is drawn, not again when the final pass restores the axes.
TEST_F(GraphsTest, RefusedAxesAreNotRefusedAgainByTheFinalPass) {
    Start("key Enter\n");
    Run(1e-4, 0, 0);
    testing::internal::CaptureStdout();
    DrawGraphPage(TimePage);
    const std::vector<std::string> messages = MessageLines(testing::internal::GetCapturedStdout());
    EXPECT_EQ(messages, std::vector<std::string>{"message Error in ticSize or Scale Selection"});
    const std::vector<uint8_t> animated = FramebufferCopy();
    Start("key Enter\n");
    Run(1e-4, 0, 0);
    testing::internal::CaptureStdout();
    RedrawGraphPage(TimePage);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Difference(animated, FramebufferCopy()), "");
}

// The pendulum's box drawn again after the curves stands on the pendulum's own scale, so the
// page drawn at once has the box and pendulum of a fresh pendulum picture, with no line of
// another scale's in it.
TEST_F(GraphsTest, PageDrawnAgainHasThePendulumBoxOfItsOwnScale) {
    Start();
    DrawPhasePageFrame(RunsToDraw{LastRun(), CurrentModel(), {}});
    ShowPendulum(LastRun(), PointsPerRun);
    const std::vector<uint8_t> fresh = FramebufferCopy();
    RedrawGraphPage(PhasePage);
    const std::vector<uint8_t> again = FramebufferCopy();
    const PixelRect& box = LayoutRect[7];
    for (int y = box.y1; y <= box.y2; y++)
        for (int x = box.x1; x <= box.x2; x++)
            ASSERT_EQ(again[y * 640 + x], fresh[y * 640 + x]) << "pixel " << x << "," << y;
}

// Strong damping leaves KE far below E: the energy scale still holds E and PE, so neither
// runs along the top edge.
TEST_F(GraphsTest, EnergyScaleHoldsAllThreeEnergies) {
    Start();
    Run(0.1, 0, 10);
    const MotionSeries& s = LastRun();
    double lo = s.E[1], hi = s.E[1], keMax = s.KE[1];
    for (int i = 1; i <= PointsPerRun; i++) {
        lo = std::min({lo, s.E[i], s.PE[i], s.KE[i]});
        hi = std::max({hi, s.E[i], s.PE[i], s.KE[i]});
        keMax = std::max(keMax, s.KE[i]);
    }
    ASSERT_LT(keMax * 5, hi);  // a scale from KE alone would pin E and PE to its top

    DrawGraphPage(TimePage);
    const Scale& scale = TavolinPlot.scales[3];
    EXPECT_LE(scale.yMin, lo);
    EXPECT_GE(scale.yMax, hi);
    EXPECT_LT(scale.yMax, 2 * hi);
    const PixelRect top = {LayoutRect[3].x1 + 1, LayoutRect[3].y1, LayoutRect[3].x2 - 1,
                           LayoutRect[3].y1};
    EXPECT_EQ(CountColour(top, 15), 0);
    EXPECT_EQ(CountColour(top, 14), 0);
}

//------------------------------------------------------------------------------------
// Esc, Space and the pauses
//------------------------------------------------------------------------------------
struct PauseCase {
    const char* name;
    GraphPage page;
    std::string script;
    int linesBuffered;  // script lines taken before the page is drawn
    int typedAtPause;   // the pause at which the other lines are typed, 0 for none
    int timeDelay;
    uint64_t elapsedMs;         // virtual time the page takes
    std::vector<int> keysLeft;  // the codes buffered afterwards, in order
};

class PauseTest : public GraphsTest, public ::testing::WithParamInterface<PauseCase> {
protected:
    void TearDown() override {
        SetPauseHook(nullptr);
        SetEventHook(nullptr);
        GraphsTest::TearDown();
    }

    // Types the script lines not yet taken at the given pause of the page (0: never): keys
    // that come while the page is animated.
    void TypeAtPause(int pause, int lines) {
        SetPauseHook([this, pause, lines] {
            if (++pausesSeen != pause) return;
            typing = true;
            for (int i = 0; i < lines; i++) PlatformWait();
            typing = false;
        });
    }

    // Every code left in the buffer, in order.
    static std::vector<int> KeysLeft() {
        std::vector<int> codes;
        while (KeyWaiting()) codes.push_back(ReadKeyCode());
        return codes;
    }

    int pausesSeen = 0;
    bool typing = false;  // the waits of TypeAtPause are running
};

// One pause per point; Esc, wherever it stands among the keys typed, ends the pauses and
// is taken; every other key stays in order, a two-code key whole.
TEST_P(PauseTest, PausesAndEsc) {
    const PauseCase& c = GetParam();
    Start(c.script);
    for (int i = 0; i < c.linesBuffered; i++) PlatformWait();
    const int linesLeft =
        static_cast<int>(std::count(c.script.begin(), c.script.end(), '\n')) - c.linesBuffered;
    if (c.typedAtPause > 0) TypeAtPause(c.typedAtPause, linesLeft);
    SetTimeDelay(c.timeDelay);
    const uint64_t before = PlatformClockMs();
    DrawGraphPage(c.page);
    EXPECT_EQ(PlatformClockMs() - before, c.elapsedMs);
    EXPECT_EQ(KeysLeft(), c.keysLeft);

    const std::vector<uint8_t> finished = FramebufferCopy();
    RedrawGraphPage(c.page);
    EXPECT_EQ(Difference(finished, FramebufferCopy()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Animation, PauseTest,
    ::testing::Values(
        PauseCase{"EscBeforeTimePage", TimePage, "key Esc\n", 1, 0, 30000, 0, {}},
        PauseCase{"EscBeforePhasePage", PhasePage, "key Esc\n", 1, 0, 30000, 0, {}},
        PauseCase{"OtherKeyKeepsThePace", TimePage, "key a\n", 1, 0, 10, 3990, {'a'}},
        PauseCase{"EscBehindAKey", PhasePage, "key a\nkey Esc\nkey b\n", 3, 0, 10, 0, {'a', 'b'}},
        PauseCase{
            "EscBehindASpecialKey", TimePage, "key Left\nkey Esc\n", 2, 0, 10, 0, {0, ScanLeft}},
        PauseCase{"EscTypedMidTimePage",
                  TimePage,
                  "key x\nkey Esc\nkey y\n",
                  0,
                  100,
                  10,
                  1000,
                  {'x', 'y'}},
        PauseCase{
            "EscTypedMidPhasePage", PhasePage, "key F1\nkey Esc\n", 0, 250, 4, 1000, {0, ScanF1}},
        PauseCase{"DelaySeven", TimePage, "", 0, 0, 7, 399 * 7, {}},
        PauseCase{"NegativeDelayIsNone", PhasePage, "", 0, 0, -5, 0, {}}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

// Space holds the page at the point reached: the clock goes on, the page does not, every
// other key typed stays for the menu, and Space again goes on at the same pace, so the
// page takes the time held longer and ends as a page never held.
TEST_F(PauseTest, SpaceHoldsThePageUntilSpaceAgain) {
    Start();
    SetTimeDelay(10);
    DrawGraphPage(TimePage);
    const std::vector<uint8_t> unheld = FramebufferCopy();

    Start("key Space\nkey q\nwait 1000\nkey Space\n");
    SetTimeDelay(10);
    TypeAtPause(50, 1);
    std::vector<std::vector<uint8_t>> heldScreens;
    SetEventHook([&] {
        if (typing) return;
        heldScreens.push_back(FramebufferCopy());
    });
    const uint64_t before = PlatformClockMs();
    DrawGraphPage(TimePage);
    EXPECT_EQ(PlatformClockMs() - before, 3990u + 1000u);
    ASSERT_GE(heldScreens.size(), 2u);
    for (const std::vector<uint8_t>& held : heldScreens)
        EXPECT_EQ(Difference(held, heldScreens[0]), "");
    EXPECT_NE(Difference(heldScreens[0], unheld), "");
    EXPECT_EQ(Difference(FramebufferCopy(), unheld), "");
    EXPECT_EQ(KeysLeft(), std::vector<int>{'q'});
}

// Esc while held draws the rest at once and is taken.
TEST_F(PauseTest, EscWhileHeldDrawsTheRestAtOnce) {
    Start();
    SetTimeDelay(10);
    DrawGraphPage(PhasePage);
    const std::vector<uint8_t> unheld = FramebufferCopy();

    Start("key Space\nwait 500\nkey Esc\n");
    SetTimeDelay(10);
    TypeAtPause(50, 1);
    const uint64_t before = PlatformClockMs();
    DrawGraphPage(PhasePage);
    EXPECT_EQ(PlatformClockMs() - before, 500u + 500u);
    EXPECT_EQ(Difference(FramebufferCopy(), unheld), "");
    EXPECT_EQ(KeysLeft(), std::vector<int>{});
}

// The page's pace is timed from its start: time lost in one pause (a slow picture, a late
// wake-up) is made up by the pauses after it, which end sooner or at once, and the page
// still takes 399 delays; a loss past the page's end makes it late by what is left over.
TEST_F(PauseTest, AnOverrunIsMadeUpByThePausesAfterIt) {
    for (const auto& [page, pause, lostMs, elapsedMs] :
         {std::tuple{TimePage, 10, 100, 3990}, std::tuple{PhasePage, 200, 1500, 3990},
          std::tuple{TimePage, 397, 500, 3960 + 500}}) {
        Start();
        SetTimeDelay(10);
        pausesSeen = 0;
        SetPauseHook([&, pause = pause, lostMs = lostMs] {
            if (++pausesSeen == pause) Pause(lostMs);
        });
        const uint64_t before = PlatformClockMs();
        DrawGraphPage(page);
        EXPECT_EQ(PlatformClockMs() - before, static_cast<uint64_t>(elapsedMs))
            << "page " << page << ", pause " << pause;
    }
}

}  // namespace
