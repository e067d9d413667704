// pointer.cpp - measuring a graph with the mouse: one complete click, and the pointer's
// screen position turned back into world coordinates of a viewport and scale.
#include "platform.h"
#include "tavolin_plot.h"
#include "tavolin_ui.h"

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The inverse of the world-to-screen transform, without clamping. Without a mouse, or for
// a viewport or scale that cannot be used, inside is false and x, y stay as they are.
void PointerToWorld(double& x, double& y, int vNum, int sNum, bool& inside) {
    inside = false;
    if (!Tavolin.MousePresent) return;
    if (!ValidTableNumber(vNum) || !ValidTableNumber(sNum)) return;
    const Viewport& v = TavolinPlot.viewports[vNum];
    const Scale& s = TavolinPlot.scales[sNum];
    if (v.x2 == v.x1 || v.y2 == v.y1) return;
    int mx = 0;
    int my = 0;
    int buttons = 0;
    ReadMouse(mx, my, buttons);
    const double kx = (s.xMax - s.xMin) / (v.x2 - v.x1);
    const double ky = (s.yMax - s.yMin) / (v.y2 - v.y1);
    x = kx * (mx - v.x1) + s.xMin;
    y = s.yMax - ky * (my - v.y1);
    inside = v.x1 <= mx && mx <= v.x2 && v.y1 <= my && my <= v.y2;
}

// Waits for one press and release of any button, the pointer shown meanwhile; a button
// already down counts as the press. Returns at once without a mouse.
void WaitClick() {
    if (!Tavolin.MousePresent) return;
    ShowMouse();
    bool held = false;
    int x = 0;
    int y = 0;
    while (!PollClick(held, x, y)) PlatformWait();
    HideMouse();
}
