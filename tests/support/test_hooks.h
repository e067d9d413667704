// test_hooks.h - the platform's test hooks, which its public header does not hold: a function
// the wait call runs on every pass (SetEventHook) and one every pause runs (SetPauseHook).
#pragma once

#include "event_hook.h"
