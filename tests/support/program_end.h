// program_end.h - the exit status with which a call ends the program, for tests of the ways
// the program ends from deep inside a wait.
#pragma once

#include <functional>

// Runs the call, which may end the program; returns the exit status, or -1 when it returns.
int EndStatus(const std::function<void()>& call);
