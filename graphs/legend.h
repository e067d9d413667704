// legend.h - inside the graph display: the line over the graphs that names each kept run's
// colour and the values it differs in, and a gravity other than the standard one
// (legend.cpp).
#pragma once

#include "animation.h"

// There are kept runs, or the gravity is not the standard one.
bool LegendShown(const RunsToDraw& runs);
// The line under the top strip from pixel column left on, in the colours it names; a page's
// frames draw it.
void DrawLegend(const RunsToDraw& runs, int left);
// The highest pixel row the graphs' top edges may take under the line, so that the tic
// numbers centred on them stay clear of it.
int BelowLegendRow();

// The seven viewports, pressed down from the top in proportion as far as the legend line
// needs when it is shown (layout.cpp).
void FitGraphLayout(bool legend);
