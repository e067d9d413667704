// Benchmarks of the raster surface's primitives: short lines, fills, text and ellipses, and
// far-off coordinates, which must cost no more than what shows. Whole pages are bench_pages.

#include <benchmark/benchmark.h>

#include <string>

#include "platform.h"

namespace {

void OpenVga() {
    ResetSurface();
    SetEmulatedAdapter("vga");
    int16_t adapterClass = 0, mode = 0;
    DetectAdapter(adapterClass, mode);
    OpenGraphics(adapterClass, mode, "");
}

void BM_ShortLines(benchmark::State& state) {
    OpenVga();
    int i = 0;
    for (auto _ : state) {
        int x = i % 600, y = (i * 7) % 440;
        DrawLine(x, y, x + 2, y + 3);
        ++i;
    }
}
BENCHMARK(BM_ShortLines);

void BM_HugeClippedLine(benchmark::State& state) {
    OpenVga();
    SetDrawingArea(64, 48, 575, 431, true);
    for (auto _ : state) DrawLine(-2000000000, -1999999999, 2000000000, 1999999997);
}
BENCHMARK(BM_HugeClippedLine);

void BM_FullScreenFill(benchmark::State& state) {
    OpenVga();
    for (auto _ : state) {
        SetFill(1, 1);
        FillBox(0, 0, 639, 479);
    }
}
BENCHMARK(BM_FullScreenFill)->Unit(benchmark::kMicrosecond);

void BM_TextLine(benchmark::State& state) {
    OpenVga();
    const std::string text(80, 'W');
    for (auto _ : state) DrawTextAt(0, 100, text);
}
BENCHMARK(BM_TextLine)->Unit(benchmark::kMicrosecond);

void BM_FilledEllipse(benchmark::State& state) {
    OpenVga();
    for (auto _ : state) DrawFilledEllipse(320, 240, 8, 8);
}
BENCHMARK(BM_FilledEllipse);

}  // namespace
