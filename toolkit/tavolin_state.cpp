// tavolin_state.cpp - the toolkit's one state record.
#include "toolkit/tavolin_state.h"

ToolkitState Tavolin;

// Back to the initial values, for tests.
void ResetToolkit() { Tavolin = ToolkitState{}; }
