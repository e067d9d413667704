// session.h - runs the whole program in-process on a headless script and keeps what a test
// looks at: exit status, standard output and error, and the screen and clock at each wait.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform.h"
#include "shell.h"
#include "simulation.h"

struct SessionResult {
    int status = -1;
    std::string out;                  // the trace lines
    std::string err;
    std::vector<uint8_t> lastScreen;  // the framebuffer at the last wait
    std::vector<uint64_t> clocks;     // the virtual clock at every wait
    int freshRuns = 0;                // waits that found a run computed since the previous one
};

// A file of this test process's own, so that tests run in parallel never share one.
inline std::string WriteTempFile(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + std::to_string(getpid()) + "_" + name;
    std::ofstream(path) << text;
    return path;
}

// A point of the run that tests read; the hook below marks the last one.
constexpr int ProbePoint = PointsPerRun - 1;

// Runs pallorin --headless --script <script> with the extra options.
inline SessionResult RunSession(const std::string& script, std::vector<std::string> options = {}) {
    SessionResult result;
    const std::string path = WriteTempFile("pallorin_session.txt", script);
    std::vector<std::string> args = {"pallorin", "--headless", "--script", path};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    // Each wait nudges the last angle by one unit in the last place; a later wait that finds
    // another value knows that the run was computed again in between.
    bool first = true;
    double marked = 0;
    SetEventHook([&] {
        if (GraphicsOpen())
            result.lastScreen.assign(SurfacePixels(), SurfacePixels() + SurfaceWidth() * SurfaceHeight());
        result.clocks.push_back(PlatformClockMs());
        double& last = Simulation.series.theta[PointsPerRun];
        if (!first && last != marked) result.freshRuns++;
        first = false;
        last = std::nextafter(last, 1e300);
        marked = last;
    });
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    result.status = RunPallorin(static_cast<int>(argv.size()), argv.data());
    result.err = testing::internal::GetCapturedStderr();
    result.out = testing::internal::GetCapturedStdout();
    SetEventHook({});
    std::remove(path.c_str());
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
