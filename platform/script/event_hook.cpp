// event_hook.cpp - a function that the wait call runs on every pass, so that a test can
// check the program's state between two script events, and one that every pause runs, so
// that a test can act while a page is animated.
#include <functional>
#include <utility>

#include "platform.h"
#include "script/event_hook.h"

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
// Deliberately outside the platform record: it survives ResetPlatform, so a test can watch
// a whole RunPallorin, which resets the platform first.
static std::function<void()> eventHook;
static std::function<void()> pauseHook;

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Sets the hook; an empty function removes it.
void SetEventHook(std::function<void()> hook) { eventHook = std::move(hook); }

// Runs the hook when one is set.
void RunEventHook() {
    if (eventHook) eventHook();
}

// Sets the hook of the pauses; an empty function removes it.
void SetPauseHook(std::function<void()> hook) { pauseHook = std::move(hook); }

// Runs the hook of the pauses when one is set.
void RunPauseHook() {
    if (pauseHook) pauseHook();
}

bool PauseHookSet() { return static_cast<bool>(pauseHook); }
