// graphs.h - the graph display: the layout of the two pages, their point-by-point drawing,
// the pendulum picture and the coordinate read-out.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "simulation.h"
#include "tavolin_plot.h"

constexpr int GraphViewportCount = 7;  // viewports 1 to 7
constexpr int PlotColourCount = 7;     // PlotColour[1] .. PlotColour[7]
constexpr int FrameColour = 7;         // light grey: outlines, axes and the pendulum's box

constexpr int MaxKeptRuns = 3;

// A run kept to be compared with the runs after it, with the model it is the run of; every
// curve of it is drawn in its own colour, one that no curve of the current run has.
struct KeptRun {
    MotionSeries run;
    PendulumModel model;
    int number;  // counted from 1 over the session, in the order the runs were kept
    int16_t colour;
    const char* colourName;
};

// The graph pages; each draws what it shows itself, the last run for these two.
enum GraphPage : int16_t {
    TimePage = 1,  // angle, angular velocity and energies against time, viewports 1 to 3
    PhasePage,     // the phase plane, its companions and the pendulum, viewports 4 to 7
    SectionPage,   // a long run's Poincare section, viewport 8 (long_run_page.cpp)
    DiagramPage,   // a long run's bifurcation diagram, viewport 8
};
constexpr int LongRunViewport = 8;  // the one graph of the long runs' pages, and its scale
constexpr bool IsLongRunPage(GraphPage page) { return page == SectionPage || page == DiagramPage; }

// The record of the graph display, written by its own functions only (and PlotColour by the
// program, which chooses the colours).
struct GraphState {
    std::array<int16_t, PlotColourCount + 1> PlotColour{};  // colour numbers, index 1 to 7
    // names and units of the read-out: [viewport 1-6, 8][axis 1 = x, 2 = y]
    // No "{}" on these two: clang 14 crashes on a brace initialiser of nested string arrays
    // in a global record, and the strings start empty without it.
    std::array<std::array<std::string, 3>, LongRunViewport + 1> AxisName;
    std::array<std::array<std::string, 3>, LongRunViewport + 1> AxisUnit;
    double ReadoutX = 0;  // world coordinates of the last measured point
    double ReadoutY = 0;
    // The oldest first, at most MaxKeptRuns: on the heap, so that the record costs a start
    // of the program nothing until a run is kept.
    std::vector<KeptRun> kept;
    int runsKept = 0;           // over the session: the number of the last run kept
    int16_t timeDelay = 5;      // ms after each plotted point
    GraphPage page = TimePage;  // the page drawn last, which "Values" measures
};

//------------------------------------------------------------------------------------
// The record and the layout (layout.cpp)
//------------------------------------------------------------------------------------
extern GraphState Graphs;

// Back to the state at program start, for tests.
void ResetGraphs();

// The seven viewports and the read-out's names and units; draws nothing.
void DefineGraphLayout();
// The pause after each animated point, ms; the animation takes a negative delay as 0.
void SetTimeDelay(int16_t ms);

//------------------------------------------------------------------------------------
// The pages (graph_page.cpp) and the read-out (readout.cpp)
//------------------------------------------------------------------------------------
// The page with the last run: frames, animation, whole curves. Esc during the animation
// draws the rest without pauses.
void DrawGraphPage(GraphPage page);
// The page again at once, without the animation: frames and whole curves.
void RedrawGraphPage(GraphPage page);
// The read-out of "Values": clicks inside the graphs of the page shown, until one outside.
void MeasureGraphs();

//------------------------------------------------------------------------------------
// Runs kept to compare (kept_runs.cpp)
//------------------------------------------------------------------------------------
// What keeping a run did.
struct KeepOutcome {
    bool already;         // the run is kept already, and nothing changed
    const KeptRun* kept;  // the run kept, or the kept run that is the same run
    int dropped;          // the number of the oldest run, dropped to make room; 0 for none
};
// Keeps the run of the model; a fourth run drops the oldest and takes its colour.
KeepOutcome KeepRun(const MotionSeries& run, const PendulumModel& model);
void ForgetKeptRuns();
std::span<const KeptRun> KeptRuns();  // the oldest first

//------------------------------------------------------------------------------------
// The pages of a long run (long_run_page.cpp)
//------------------------------------------------------------------------------------
struct LongRunJob;
// The section, once it is computed (the message line says how far; Esc stops it): omega
// scaled to its samples, which appear in order over the page's pauses (Esc the rest at once,
// Space holds).
void DrawSectionPage(LongRunJob& job);
// The diagram's frame, then its columns as they are finished, the message line saying how
// far the sweep is; Esc stops the sweep and keeps what is drawn.
void DrawDiagramPage(LongRunJob& job);
// Either page at once with what the run holds.
void RedrawLongRunPage(const LongRunJob& job);
