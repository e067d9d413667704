// headless.cpp - a headless start from a clean platform.
#include "support/headless.h"

bool StartHeadless(PlatformSettings settings, std::string& error) {
    ResetPlatform();
    settings.headless = true;
    return PlatformStart(settings, error);
}

bool StartHeadless(const std::string& script, std::string& error) {
    PlatformSettings settings;
    settings.scriptText = script;
    return StartHeadless(settings, error);
}
