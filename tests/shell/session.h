// session.h - runs the whole program in-process on a headless script and keeps what a test
// looks at: exit status, standard output and error, and the screen and clock at each wait.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform.h"
#include "simulation.h"
#include "support/program_run.h"
#include "support/screen.h"
#include "support/test_hooks.h"

// What a session gives: its exit status and output, and what the hook below saw.
struct SessionResult : ProgramOutput {
    std::vector<uint8_t> lastScreen;  // the framebuffer at the last wait
    std::vector<uint64_t> clocks;     // the virtual clock at every wait
    int freshRuns = 0;                // waits that found a run computed since the previous one
};

// A point of the run that tests read; the hook below marks the last one.
constexpr int ProbePoint = PointsPerRun - 1;

// Runs pallorin --headless --script <script> with the extra options.
inline SessionResult RunSession(const std::string& script, std::vector<std::string> options = {}) {
    SessionResult result;
    // Each wait nudges the last angle by one unit in the last place; a later wait that finds
    // another value knows that the run was computed again in between.
    bool first = true;
    double marked = 0;
    SetEventHook([&] {
        if (GraphicsOpen()) result.lastScreen = FramebufferCopy();
        result.clocks.push_back(PlatformClockMs());
        double& last = Simulation.series.theta[PointsPerRun];
        if (!first && last != marked) result.freshRuns++;
        first = false;
        last = std::nextafter(last, 1e300);
        marked = last;
    });
    static_cast<ProgramOutput&>(result) = RunScript(script, options);
    SetEventHook({});
    return result;
}

// The screen pixel at the last wait.
inline int PixelAt(const SessionResult& r, int x, int y) { return r.lastScreen.at(y * 640 + x); }

// True when some pixel of the last screen in rows y1..y2 has the colour.
inline bool ColourShown(const SessionResult& r, int colour, int y1 = 0, int y2 = 479) {
    for (int y = y1; y <= y2; y++)
        for (int x = 0; x < 640; x++)
            if (PixelAt(r, x, y) == colour) return true;
    return false;
}

// Clock jumps between waits of at least ms: one per animated page at the default delay.
inline int PausesOfAtLeast(const SessionResult& r, uint64_t ms) {
    int count = 0;
    for (size_t i = 1; i < r.clocks.size(); i++)
        if (r.clocks[i] - r.clocks[i - 1] >= ms) count++;
    return count;
}
