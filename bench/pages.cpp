// pages.cpp - a whole graph page drawn on the headless surface with no pauses (frames,
// animation and final pass, as the graph menu draws it), the page redrawn at once, and the
// screenshot of a page.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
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

// The screenshot of a finished time page, as the script's `shot FILE` writes it.
static void BM_ScreenPng(benchmark::State& state) {
    std::string error;
    if (!StartPages(true, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    RedrawGraphPage(TimePage);
    const std::string path = "/tmp/pallorin_bench_" + std::to_string(getpid()) + ".png";
    for (auto _ : state) {
        if (!WriteScreenPng(path)) state.SkipWithError("the screenshot could not be written");
    }
    std::remove(path.c_str());
    PlatformStop();
}
BENCHMARK(BM_ScreenPng)->Unit(benchmark::kMicrosecond);
