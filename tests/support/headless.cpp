// headless.cpp - a headless start.
#include "support/headless.h"

bool StartHeadless(PlatformSettings settings, std::string& error) {
    settings.headless = true;
    return PlatformStart(settings, error);
}
