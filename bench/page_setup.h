// page_setup.h - what the page benchmarks share: the platform started headless or in a window,
// graphics open, the program's curve colours, the start-up run and the graph layout.
#pragma once

#include <cstdint>
#include <string>

#include "graphs.h"
#include "platform.h"
#include "simulation.h"
#include "tavolin_plot.h"
#include "tavolin_ui.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
// The curve colours of the program: theta, omega, E, PE, KE, phase curve, pendulum.
inline constexpr int16_t BenchCurveColours[PlotColourCount + 1] = {0, 10, 12, 15, 14, 13, 11, 15};

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Everything a page needs, as at program start, in a window at the given scale (0: the
// largest that fits) or headless; false with a reason when it cannot start. The one-line
// script turns a graphics failure into an end instead of a wait for a key.
inline bool StartPages(bool headless, std::string& error, int scale = 0) {
    ResetPlatform();
    ResetToolkit();
    ResetPlot();
    ResetSimulation();
    ResetGraphs();
    PlatformSettings settings;
    settings.headless = headless;
    settings.scale = scale;
    settings.scriptText = "wait 0\n";
    if (!PlatformStart(settings, error)) return false;
    const int status = RunUntilProgramEnd([] {
        StartGraphics();
        return -1;
    });
    if (status != -1) {
        error = "graphics did not start (status " + std::to_string(status) + ")";
        return false;
    }
    SetBackgroundColour(0);
    for (int k = 1; k <= PlotColourCount; k++) Graphs.PlotColour[k] = BenchCurveColours[k];
    SetDefaultParameters();
    DefineGraphLayout();
    return true;
}
