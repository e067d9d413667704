// headless.h - the platform started headless from a clean state, as every suite that draws
// or reads keys without a window needs it.
#pragma once

#include <string>

#include "platform/platform.h"

// Resets the platform and starts it headless with the settings (headless is set here);
// false with the reason when the start is refused.
bool StartHeadless(PlatformSettings settings, std::string& error);

// StartHeadless with a script and the usual settings otherwise.
bool StartHeadless(const std::string& script, std::string& error);
