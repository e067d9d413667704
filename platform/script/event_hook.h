// event_hook.h - internal to the platform, and given to the tests (tests/support/test_hooks.h):
// the test hooks that the wait call and the pauses run (event_hook.cpp).
#pragma once

#include <functional>

// For tests: a function the wait call runs on every pass, before it takes the next script
// line, so the program's state can be checked between events. Kept across ResetPlatform.
void SetEventHook(std::function<void()> hook);
// For tests: a function every pause runs before it waits, so that a test can act while a
// page is animated (a call of PlatformWait in it takes the next script line, a key say).
// Kept across ResetPlatform.
void SetPauseHook(std::function<void()> hook);

// Calls the hook set with SetEventHook, if any; the headless wait calls it on every pass.
void RunEventHook();
// Calls the hook set with SetPauseHook, if any; every pause calls it before it waits.
void RunPauseHook();
// Whether a hook on the pauses is set.
bool PauseHookSet();
