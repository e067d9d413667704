// pages.cpp - a whole graph page drawn on the headless surface with no pauses: frames,
// animation and final pass, as the graph menu draws it.
#include <benchmark/benchmark.h>

#include <string>

#include "graphs/graphs.h"
#include "platform/platform.h"
#include "simulation/simulation.h"
#include "toolkit/plot/tavolin_plot.h"

// Headless graphics with the program's colours, the start-up run and the graph layout.
static void SetUpPages() {
    ResetPlatform();
    ResetToolkit();
    ResetSimulation();
    ResetGraphs();
    PlatformSettings settings;
    settings.headless = true;
    std::string error;
    PlatformStart(settings, error);
    StartGraphics();
    const int16_t colours[PlotColourCount + 1] = {0, 10, 12, 15, 14, 13, 11, 15};
    for (int k = 1; k <= PlotColourCount; k++) Graphs.PlotColour[k] = colours[k];
    Tavolin.BackgroundColour = 0;
    SetDefaultParameters();
    Simulation.timeDelay = 0;
    DefineGraphLayout();
}

// One page drawn from a cleared screen to its final pass.
static void BM_DrawGraphPage(benchmark::State& state) {
    SetUpPages();
    const int page = static_cast<int>(state.range(0));
    for (auto _ : state) {
        DrawGraphPage(page);
        benchmark::DoNotOptimize(SurfacePixels());
    }
    state.SetLabel(page == 1 ? "time page" : "phase page");
}
BENCHMARK(BM_DrawGraphPage)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
