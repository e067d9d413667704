// event_script.cpp - fuzzes the event-script parser and player: PlatformStart must accept
// the input or refuse it with a one-line reason, and an accepted script must play to its end.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform.h"
#include "support/headless.h"
#include "support/program_end.h"
#include "tavolin_plot.h"

//------------------------------------------------------------------------------------
// Constants
//------------------------------------------------------------------------------------
constexpr int MaxPasses = 2000000;  // waits of one played input, about 5.5 hours of script time

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Stops the run with a report libFuzzer records as a crash.
static void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "event_script: %s: %s\n", what, detail.c_str());
    std::abort();
}

// Plays an accepted script as a program would: read keys, read the mouse, wait, until the
// script is used up. Every line is taken by a wait, and a wait line by one wait per 10 ms,
// so the loop is bounded by the script; hours of waiting are cut at MaxPasses, which
// returns instead of ending the program.
static void PlayScript() {
    const int status = EndStatus([] {
        StartGraphics();
        for (int pass = 0; pass < MaxPasses; ++pass) {
            while (KeyWaiting()) ReadKeyCode();
            MouseRegisters regs{3, 0, 0, 0};
            MouseDriver(regs);
            if (regs.cx < 0 || regs.dx < 0 || regs.cx > MaxPixelX() || regs.dx > MaxPixelY())
                Fail("pointer outside the framebuffer",
                     std::to_string(regs.cx) + "," + std::to_string(regs.dx));
            PlatformWait();
        }
    });
    const bool cut = status == -1;
    if (!cut && status != ExitScriptUsedUp)
        Fail("script ended with status", std::to_string(status));
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Standard output carries trace lines: not wanted here.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!std::freopen("/dev/null", "w", stdout)) Fail("cannot silence standard output", "");
    return 0;
}

// One input as a script. Scripts with `shot` or `csv` are parsed only, since playing them
// would write files wherever the input says.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetPlatform();
    ResetToolkit();
    ResetPlot();
    PlatformSettings settings;
    settings.scriptText.assign(reinterpret_cast<const char*>(data), size);
    std::string error;
    const bool accepted = StartHeadless(settings, error);
    if (!accepted && (error.empty() || error.find('\n') != std::string::npos))
        Fail("refused without a one-line reason", error);
    if (accepted && settings.scriptText.find("shot") == std::string::npos &&
        settings.scriptText.find("csv") == std::string::npos) {
        PlayScript();
    }
    PlatformStop();
    return 0;
}
