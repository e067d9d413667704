// window.cpp - the time page drawn in the real window: the animation's pace against the 399
// pauses of timeDelay ms it must take, at several scales and delays, and the page at
// timeDelay 0 until it is on the screen. Needs a display large enough for scale 4 (bench/run.sh
// gives it Xvfb).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "bench/page_setup.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
constexpr int PausesPerPage = PointsPerRun - 1;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// The window at a scale for one benchmark, or the reason it is skipped. Under a loaded Xvfb,
// opening the video again in the same process now and then finds no display; a second or
// third try a moment later opens it.
static bool StartWindow(benchmark::State& state, int scale) {
    std::string error;
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under Xvfb (bench/run.sh does)");
        return false;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (StartPages(false, error, scale)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    state.SkipWithError(error.c_str());
    return false;
}

// A blank screen on the window, untimed, so that the next page's pictures change the whole
// picture as a page after a menu does (a page drawn over itself would change nothing).
static void ShowBlankScreen() {
    SetDrawingArea(0, 0, MaxPixelX(), MaxPixelY(), true);
    ClearDrawingArea();
    Pause(0);
}

// Mean wall time in ms of a page in the window from its first frame to its final picture on
// the screen: the page returns once that picture is shown.
static double TimePages(benchmark::State& state, GraphPage page) {
    double totalMs = 0;
    for (auto _ : state) {
        ShowBlankScreen();
        const auto start = std::chrono::steady_clock::now();
        DrawGraphPage(page);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        totalMs += elapsed.count() * 1000.0;
    }
    return totalMs / static_cast<double>(state.iterations());
}

// The time page at a scale and a timeDelay: off_pct is how far its time is from 399 x
// timeDelay ms, either way.
static void BM_WindowPace(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const int delay = static_cast<int>(state.range(1));
    if (!StartWindow(state, scale)) return;
    SetTimeDelay(static_cast<int16_t>(delay));
    const double pageMs = TimePages(state, TimePage);
    state.counters["off_pct"] = 100.0 * std::fabs(pageMs / (PausesPerPage * delay) - 1.0);
    PlatformStop();
}
BENCHMARK(BM_WindowPace)
    ->ArgNames({"scale", "delay"})
    ->ArgsProduct({{1, 2, 4}, {1, 2, 5}})
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A page at timeDelay 0 until its final picture is on the screen.
static void BM_WindowPage(benchmark::State& state) {
    const GraphPage page = static_cast<GraphPage>(state.range(0));
    if (!StartWindow(state, static_cast<int>(state.range(1)))) return;
    SetTimeDelay(0);
    TimePages(state, page);
    state.SetLabel(page == TimePage ? "time page" : "phase page");
    PlatformStop();
}
BENCHMARK(BM_WindowPage)
    ->ArgNames({"page", "scale"})
    ->ArgsProduct({{1, 2}, {2, 4}})
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
