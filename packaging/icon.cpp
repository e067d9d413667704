// icon.cpp - draws the program's icon on the raster surface and writes it as a PNG through
// the program's own writer, colour 0 transparent: a pendulum swinging on a blue disc.
// Usage: pallorin-icon SIZE FILE
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

constexpr int MinSize = 16;
constexpr int MaxSize = 256;  // fits the 640x480 screen the icon is drawn on
constexpr double SwingDegrees = 32;
constexpr double Pi = 3.14159265358979323846;

// The parts of the picture, as fractions of the icon's size.
constexpr double PivotY = 0.2;
constexpr double RodLength = 0.55;
constexpr double BobRadius = 0.12;
constexpr double RodHalfWidth = 0.018;

constexpr int Disc = 1, Arc = 11, Shadow = 8, Rod = 15, Bob = 14, BobEdge = 6, Support = 7;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// The icon's pixel for a fraction of its size.
int At(double fraction, int size) { return static_cast<int>(std::lround(fraction * (size - 1))); }

// A rod from the pivot towards the angle (0 hangs straight down), as a filled quadrilateral
// so that it keeps its weight at every size, and the bob at its end.
void DrawPendulum(int size, double degrees, int rod, int bob, int edge) {
    const double a = degrees * Pi / 180, dx = std::sin(a), dy = std::cos(a);
    const double px = 0.5, py = PivotY, ex = px + RodLength * dx, ey = py + RodLength * dy;
    const double w = std::max(RodHalfWidth, 0.75 / size);
    const PixelPoint quad[4] = {{At(px - w * dy, size), At(py + w * dx, size)},
                                {At(ex - w * dy, size), At(ey + w * dx, size)},
                                {At(ex + w * dy, size), At(ey - w * dx, size)},
                                {At(px + w * dy, size), At(py - w * dx, size)}};
    SetFill(1, rod);
    SetDrawColour(rod);
    FillPolygon(4, quad);
    SetFill(1, bob);
    SetDrawColour(edge);
    const int r = At(BobRadius, size);
    DrawFilledEllipse(At(ex, size), At(ey, size), r, r);
}

// The swing as a row of dots on the circle the bob's centre travels.
void DrawSwingArc(int size) {
    SetFill(1, Arc);
    SetDrawColour(Arc);
    const int dots = 9, r = std::max(1, size / 64);
    for (int i = 0; i < dots; ++i) {
        const double a = (-SwingDegrees + 2 * SwingDegrees * i / (dots - 1)) * Pi / 180;
        DrawFilledEllipse(At(0.5 + RodLength * std::sin(a), size),
                          At(PivotY + RodLength * std::cos(a), size), r, r);
    }
}

// The whole icon in the top-left size x size pixels of a cleared screen.
void DrawIcon(int size) {
    ClearDrawingArea();
    SetFill(1, Disc);
    SetDrawColour(Disc);
    DrawFilledEllipse(At(0.5, size), At(0.5, size), At(0.5, size), At(0.5, size));
    DrawSwingArc(size);
    DrawPendulum(size, -SwingDegrees, Shadow, Shadow, Shadow);
    DrawPendulum(size, SwingDegrees, Rod, Bob, BobEdge);
    SetFill(1, Support);
    SetDrawColour(Support);
    FillBox(At(0.3, size), At(PivotY - 0.03, size), At(0.7, size), At(PivotY - 0.01, size));
    const int r = std::max(1, At(0.03, size));
    DrawFilledEllipse(At(0.5, size), At(PivotY, size), r, r);
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Exit status 0 when the file is written, 2 for a bad command line, 1 when writing fails.
int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < MinSize || size > MaxSize) {
        std::cerr << "usage: pallorin-icon SIZE FILE (SIZE " << MinSize << " to " << MaxSize
                  << ")\n";
        return 2;
    }
    int16_t adapterClass = 0, mode = 0;
    SetEmulatedAdapter("vga");
    OpenGraphics(adapterClass, mode, "");
    if (LastGraphicsError() != GraphicsOk) return 1;
    DrawIcon(size);
    if (!WriteRegionPng(argv[2], {size, size, true})) {
        std::cerr << "pallorin-icon: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
