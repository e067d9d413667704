// graphs_fixture.h - a headless screen set up as the program sets it up before the graph
// pages are drawn, and helpers to read its pixels and the message trace.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "graphs.h"
#include "platform.h"
#include "simulation.h"
#include "support/curve_colours.h"
#include "support/headless.h"
#include "support/screen.h"
#include "support/test_names.h"
#include "tavolin_plot.h"

// The viewports at 640 x 480, numbered 1 to 7 (entry 0 unused).
inline const PixelRect LayoutRect[8] = {
    {0, 0, 0, 0},        {38, 34, 639, 168},   {38, 192, 639, 311}, {38, 335, 639, 455},
    {64, 153, 479, 431}, {511, 153, 639, 431}, {64, 34, 479, 129},  {511, 34, 639, 129},
};

// A graph page as a test name.
inline std::string PageName(GraphPage page) { return page == TimePage ? "TimePage" : "PhasePage"; }

class GraphsTest : public ::testing::Test {
protected:
    void TearDown() override { PlatformStop(); }

    // Headless 640 x 480 screen (or the adapter's), the plot colours, the start-up run and the
    // graph layout.
    void Start(const std::string& script = "", bool mouse = true,
               const std::string& adapter = "vga") {
        ResetPlatform();
        ResetToolkit();
        ResetPlot();
        ResetSimulation();
        ResetGraphs();
        PlatformSettings settings;
        settings.mouse = mouse;
        settings.scriptText = script;
        settings.adapter = adapter;
        std::string error;
        ASSERT_TRUE(StartHeadless(settings, error)) << error;
        StartGraphics();
        for (int i = 1; i <= PlotColourCount; i++) Graphs.PlotColour[i] = CurveColours[i];
        SetBackgroundColour(0);
        SetDefaultParameters();
        DefineGraphLayout();
    }

    // A new whole run from the given start and damping, made the last run.
    void Run(double theta0, double omega0, double b) {
        PendulumModel model = CurrentModel();
        model.params.theta0 = theta0;
        model.params.omega0 = omega0;
        model.params.b = b;
        SetModel(model, ComputeRun(model));
    }

    // Empty when both screens are equal, else how many pixels differ and where the first is.
    static std::string Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        if (a.size() != b.size()) return "screens of different sizes";
        int count = 0;
        size_t first = 0;
        for (size_t i = 0; i < a.size(); i++) {
            if (a[i] == b[i]) continue;
            if (count++ == 0) first = i;
        }
        if (count == 0) return "";
        const size_t w = SurfaceWidth();
        return std::to_string(count) + " pixels differ, the first at " + std::to_string(first % w) +
               "," + std::to_string(first / w);
    }

    // The trace lines that start with "message", in order.
    static std::vector<std::string> MessageLines(const std::string& trace) {
        std::vector<std::string> lines;
        std::istringstream in(trace);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("message", 0) == 0) lines.push_back(line);
        return lines;
    }
};
