// window.cpp - graph pages drawn in the real window: the animation's pacing against the
// 399 pauses of timeDelay ms it must take, and the page at timeDelay 0 with the window's
// event handling and presenting on the way. Needs a display (bench/run.sh gives it Xvfb).
#include <benchmark/benchmark.h>

#include <chrono>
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
// The time to put the finished page on the screen, as the graph menu's first wait does. The
// window shows a change at most every 16 ms while drawing, so after an untimed rest of 20 ms
// a pause of 0 ms presents at once: the pause is timed, the rest is not.
static std::chrono::duration<double> FinalPresent() {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto start = std::chrono::steady_clock::now();
    Pause(0);
    return std::chrono::steady_clock::now() - start;
}

// Wall time of one page in the window until it is on the screen, timeDelay from the second
// argument; with a delay, over_pct is how far the page runs past its 399 x timeDelay ms.
static void BM_WindowPage(benchmark::State& state) {
    const int page = static_cast<int>(state.range(0));
    const int delay = static_cast<int>(state.range(1));
    std::string error;
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under Xvfb (bench/run.sh does)");
        return;
    }
    if (!StartPages(false, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Simulation.timeDelay = static_cast<int16_t>(delay);
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        DrawGraphPage(page);
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        elapsed += FinalPresent();
        state.SetIterationTime(elapsed.count());
        totalMs += elapsed.count() * 1000.0;
    }
    const double meanMs = totalMs / static_cast<double>(state.iterations());
    state.counters["page_ms"] = meanMs;
    if (delay > 0) {
        state.counters["paced_ms"] = PausesPerPage * delay;
        state.counters["over_pct"] = 100.0 * (meanMs / (PausesPerPage * delay) - 1.0);
    }
    state.SetLabel(page == 1 ? "time page" : "phase page");
    PlatformStop();
}
BENCHMARK(BM_WindowPage)
    ->Args({1, 5})->Args({2, 5})->Iterations(3)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowPage)
    ->Args({1, 0})->Args({2, 0})->Iterations(20)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
