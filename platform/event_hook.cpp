// event_hook.cpp - a function that the wait call runs on every pass, so that a test can
// check the program's state between two script events.
#include <functional>
#include <utility>

#include "event_hook.h"
#include "platform.h"

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
// Deliberately outside the platform record: it survives ResetPlatform, so a test can watch
// a whole RunPallorin, which resets the platform first.
static std::function<void()> eventHook;

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Sets the hook; an empty function removes it.
void SetEventHook(std::function<void()> hook) { eventHook = std::move(hook); }

// Runs the hook when one is set.
void RunEventHook() {
    if (eventHook) eventHook();
}
