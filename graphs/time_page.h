// time_page.h - inside the graph display: page 1 (time_page.cpp).
#pragma once

// The cleared screen with three framed graphs; the animation; the whole curves.
void DrawTimePageFrame();
void AnimateTimePage();
void RedrawTimeCurves();
