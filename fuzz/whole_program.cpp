// whole_program.cpp - fuzzes the whole program: the input's bytes become a machine and a
// session of keys, typed values, clicks and waits (support/session_script.h), and the program
// runs headless from start-up until that session is used up, in this same process, with the
// program's invariants checked at every wait (support/invariants.h).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform.h"
#include "support/invariants.h"
#include "support/program_run.h"
#include "support/session_script.h"
#include "support/test_hooks.h"

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
static std::string scriptPath;     // the session's script, on a memory file system
static invariants::Memory memory;  // what the session's first waits saw

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Stops the run with a report libFuzzer records as a crash.
static void Fail(const char* what, int status) {
    std::fprintf(stderr, "whole_program: %s (status %d)\n", what, status);
    std::abort();
}

// Checks the invariants at a wait; the first that fails stops the run.
static void CheckAtWait() {
    const std::string fault = invariants::Check(memory);
    if (!fault.empty()) Fail(fault.c_str(), -1);
}

// Writes the script of one session over the previous one.
static void WriteScript(const std::string& script) {
    FILE* file = std::fopen(scriptPath.c_str(), "w");
    if (!file) Fail("cannot write the session script", -1);
    std::fwrite(script.data(), 1, script.size(), file);
    std::fclose(file);
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Standard output carries the trace of the session: not wanted here. PALLORIN_FUZZ_SCRIPT
// names a file that keeps the last session's script, to replay an input with the program.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!std::freopen("/dev/null", "w", stdout)) Fail("cannot silence standard output", -1);
    if (const char* kept = std::getenv("PALLORIN_FUZZ_SCRIPT")) {
        scriptPath = kept;
    } else {
        const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        scriptPath = std::string(dir) + "/pallorin-fuzz-" + std::to_string(getpid()) + ".script";
        std::atexit([] { std::remove(scriptPath.c_str()); });
    }
    SetEventHook(CheckAtWait);
    return 0;
}

// One session from start-up. The first byte chooses the machine: bits 0-1 the adapter (VGA
// twice, EGA, CGA; with bit 4 set VGA, MCGA, EGA with 64 KB, CGA), bit 2 no mouse, bit 3 no
// damping formula (without it code 4 is refused).
// The session must end by itself: with 0 when it chose Quit, with 3 when its events ran out.
// Nothing a user does can make a fatal error (1), and the session has no shot or csv line
// that could fail (2), so any other status is a fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t machine = size > 0 ? data[0] : 0;
    static const char* const adapters[] = {"vga", "vga",  "ega",   "cga",
                                           "vga", "mcga", "ega64", "cga"};
    const char* adapter = adapters[(machine & 3) | ((machine >> 2) & 4)];
    int width = 0, height = 0;
    EmulatedFrameSize(adapter, width, height);
    WriteScript(session::ScriptFromBytes(data + (size > 0), size - (size > 0), height));
    memory = invariants::Memory{};
    std::vector<std::string> args = {"--headless", "--script",  scriptPath, "--date",
                                     "2026-12-22", "--adapter", adapter};
    if (machine & 4) args.push_back("--no-mouse");
    if (!(machine & 8)) args.insert(args.end(), {"--user-damping", "-b*omega^3"});
    const int status = RunProgram(args);
    if (status != 0 && status != 3) Fail("the session ended with an unexpected status", status);
    return 0;
}
