// phase_page.h - inside the graph display: page 2 (phase_page.cpp).
#pragma once

// Frames and labels; the animation; the frames, axes and labels restored after it; the
// whole curves; the pendulum's box with the pendulum at point i.
void DrawPhasePageFrame();
void AnimatePhasePage();
void RestorePhasePageFrames();
void RedrawPhaseCurves();
void ShowPendulum(int i);
