// headless.h - the platform started headless, as every suite that draws or reads keys
// without a window needs it.
#pragma once

#include <string>

#include "platform.h"

// Starts the platform headless with the settings (headless is set here); false with the
// reason when the start is refused. The caller resets the platform first.
bool StartHeadless(PlatformSettings settings, std::string& error);
