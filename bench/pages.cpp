// pages.cpp - a whole graph page drawn on the headless surface with no pauses (frames,
// animation and final pass, as the graph menu draws it), the page redrawn at once, and the
// screenshot of a page.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/page_setup.h"

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// One page drawn from a cleared screen to its final pass, timeDelay 0.
static void BM_DrawGraphPage(benchmark::State& state) {
    std::string error;
    if (!StartPages(true, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    SetTimeDelay(0);
    const GraphPage page = static_cast<GraphPage>(state.range(0));
    for (auto _ : state) {
        DrawGraphPage(page);
        benchmark::DoNotOptimize(SurfacePixels());
    }
    state.SetLabel(page == TimePage ? "time page" : "phase page");
    PlatformStop();
}
BENCHMARK(BM_DrawGraphPage)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same page without the animation, as after the help page: frames and whole curves.
static void BM_RedrawGraphPage(benchmark::State& state) {
    std::string error;
    if (!StartPages(true, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const GraphPage page = static_cast<GraphPage>(state.range(0));
    for (auto _ : state) {
        RedrawGraphPage(page);
        benchmark::DoNotOptimize(SurfacePixels());
    }
    state.SetLabel(page == TimePage ? "time page" : "phase page");
    PlatformStop();
}
BENCHMARK(BM_RedrawGraphPage)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The folder the screenshots go to: BENCH_FILES (bench/run.sh gives a folder on the disk,
// where a user's pictures go), else the current one.
static std::string ShotFolder() {
    const char* folder = std::getenv("BENCH_FILES");
    return folder != nullptr && *folder != '\0' ? folder : ".";
}

// The screenshot of a finished time page, as the script's `shot FILE` writes it: a new file
// in every iteration, or (replace) over the file of the iteration before.
static void ShotsOfTimePage(benchmark::State& state, bool replace) {
    std::string error;
    if (!StartPages(true, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    RedrawGraphPage(TimePage);
    const std::string stem = ShotFolder() + "/pallorin_bench_" + std::to_string(getpid()) + "_";
    int64_t shots = 0;
    for (auto _ : state) {
        const std::string path = stem + (replace ? "same" : std::to_string(shots)) + ".png";
        ++shots;
        if (!WriteScreenPng(path)) state.SkipWithError("the screenshot could not be written");
    }
    for (int64_t i = 0; i < shots; ++i) std::remove((stem + std::to_string(i) + ".png").c_str());
    std::remove((stem + "same.png").c_str());
    PlatformStop();
}

static void BM_ScreenPng(benchmark::State& state) { ShotsOfTimePage(state, false); }
BENCHMARK(BM_ScreenPng)->Unit(benchmark::kMicrosecond);

static void BM_ScreenPngReplace(benchmark::State& state) { ShotsOfTimePage(state, true); }
BENCHMARK(BM_ScreenPngReplace)->Unit(benchmark::kMicrosecond);
