// set_up.cpp - fuzzes the command line's set-up: the input's lines are the values of --set
// options. The program must refuse them at start-up with one line and status 2, or start
// with them and run a session over both graph pages and both screens, with the program's
// invariants checked at every wait (support/invariants.h).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform.h"
#include "support/invariants.h"
#include "support/program_run.h"
#include "support/temp_dir.h"
#include "support/test_hooks.h"

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
static std::string scriptPath;     // the session's script
static invariants::Memory memory;  // what the session's first waits saw

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Stops the run with a report libFuzzer records as a crash.
static void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "set_up: %s: %s\n", what, detail.c_str());
    std::abort();
}

// Checks the invariants at a wait; the first that fails stops the run.
static void CheckAtWait() {
    const std::string fault = invariants::Check(memory);
    if (!fault.empty()) Fail("invariant", fault);
}

// The input's lines, each one value of --set (at most twelve).
static std::vector<std::string> SetOptions(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    size_t start = 0;
    for (size_t i = 0; i <= size && args.size() < 24; i++) {
        if (i < size && data[i] != '\n') continue;
        args.push_back("--set");
        args.emplace_back(reinterpret_cast<const char*>(data) + start, i - start);
        start = i + 1;
    }
    return args;
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The session draws both pages, then opens and accepts the data and the options screens, and
// quits; the damping formula is always given, so code 4 is allowed.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scriptPath = WritePrivateFile(
        "set_up.script", "key G\nkey P\nkey N\nkey Enter\nkey R\nkey O\nkey Enter\nkey Q\n");
    SetEventHook(CheckAtWait);
    return 0;
}

// Accepted values end with status 0 after the session, or 3 when a screen refused its entry
// and took the rest of the session's keys as typing; refused ones with 2 and one line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    memory = invariants::Memory{};
    std::vector<std::string> args = {"--headless", "--script",       scriptPath,  "--date",
                                     "2026-12-22", "--user-damping", "-b*omega^3"};
    const std::vector<std::string> set = SetOptions(data, size);
    args.insert(args.end(), set.begin(), set.end());
    const ProgramOutput run = RunProgramCaptured(args);
    if (run.status == ExitBadInput) {
        const bool oneLine =
            run.err.rfind("pallorin: --set ", 0) == 0 && run.err.find('\n') == run.err.size() - 1;
        if (!oneLine) Fail("refused without one line naming the value", run.err);
        if (!run.out.empty()) Fail("a refused set-up ran the program", run.out);
    } else if (run.status != ExitNormal && run.status != ExitScriptUsedUp) {
        Fail("the session ended with an unexpected status", std::to_string(run.status));
    }
    return 0;
}
