// Benchmarks of the raster surface: a whole graph page of short lines, fills and text must
// draw in well under a millisecond, and far-off coordinates must cost no more than what shows.

#include <benchmark/benchmark.h>

#include <cmath>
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

// Three framed viewports with tic marks and numbers, five 400-point curves, titles.
void DrawGraphPage() {
    ResetDrawingState();
    ClearDrawingArea();
    for (int v = 0; v < 3; ++v) {
        int top = 30 + v * 150;
        SetDrawingArea(40, top, 630, top + 130, true);
        SetFill(1, 0);
        SetDrawColour(7);
        PixelPoint corners[4] = {{0, 0}, {0, 130}, {590, 130}, {590, 0}};
        FillPolygon(4, corners);
        for (int t = 0; t <= 20; ++t) {
            DrawLine(t * 29, 0, t * 29, 5);
            DrawLine(t * 29, 125, t * 29, 130);
        }
        SetDrawingArea(40, top, 630, top + 130, false);
        SetTextAnchor(AnchorRight, AnchorCentre);
        for (int t = 0; t <= 8; ++t) DrawTextAt(-4, t * 16, "-0.35");
        SetTextAnchor(AnchorCentre, AnchorCentre);
        DrawTextAt(295, 12, "theta vs time");
        SetDrawingArea(40, top, 630, top + 130, true);
        for (int curve = 0; curve < (v == 2 ? 3 : 1); ++curve) {
            SetDrawColour(10 + curve);
            MovePen(0, 65);
            for (int i = 1; i < 400; ++i)
                DrawTo(i * 590 / 400, 65 + int(60 * std::sin(i * 0.05 + curve)));
        }
    }
}

void BM_GraphPage(benchmark::State& state) {
    OpenVga();
    for (auto _ : state) {
        DrawGraphPage();
        benchmark::DoNotOptimize(SurfacePixels()[1000]);
    }
}
BENCHMARK(BM_GraphPage)->Unit(benchmark::kMicrosecond);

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
