// event_hook.h - internal to the platform: the wait call runs the test hook of SetEventHook.
#pragma once

// Calls the hook set with SetEventHook, if any; the headless wait calls it on every pass.
void RunEventHook();
