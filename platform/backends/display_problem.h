// display_problem.h - internal to the platform: why no window system could be reached, for
// the window backend's message when SDL found only its stand-in drivers (display_problem.cpp).
#pragma once

#include <string>

// Names the display that DISPLAY (else WAYLAND_DISPLAY) gives and why a connection to it
// fails, as the system says ("cannot open the display :99: Connection refused"), or says that
// neither is set.
std::string DisplayProblem();
