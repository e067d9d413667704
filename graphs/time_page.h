// time_page.h - inside the graph display: page 1 (time_page.cpp).
#pragma once

// The cleared screen with three framed graphs; the animation; the frames, axes and titles
// restored after it; the whole curves.
void DrawTimePageFrame();
void AnimateTimePage();
void RestoreTimePageFrames();
void RedrawTimeCurves();
