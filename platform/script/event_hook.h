// event_hook.h - internal to the platform: the wait call runs the test hook of SetEventHook,
// the pauses that of SetPauseHook.
#pragma once

// Calls the hook set with SetEventHook, if any; the headless wait calls it on every pass.
void RunEventHook();
// Calls the hook set with SetPauseHook, if any; every pause calls it before it waits.
void RunPauseHook();
