// soak_test.cpp - thousands of random sessions of the whole program, each from start-up in
// this process: random keys, clicks anywhere, values typed into every field, random codes on
// the options screen. Every session must end by itself, and the program's invariants must
// hold at every wait. PALLORIN_SOAK_SESSIONS sets the number of sessions (small by default,
// so that the suite stays quick); PALLORIN_SOAK_SHARD=i/n runs only every n-th of them from
// the i-th, so that a long soak can run in n processes. The seeds are fixed, so every run
// is the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "platform.h"
#include "support/invariants.h"
#include "support/program_run.h"
#include "support/session_script.h"
#include "support/temp_dir.h"
#include "support/test_hooks.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

constexpr int DefaultSessions = 100;
constexpr int EventsPerSession = 300;
constexpr int MaxReportedSessions = 5;  // failing sessions reported in full

// What happened in one session.
struct SessionOutcome {
    int status = -1;
    int waits = 0;       // wait passes seen by the hook
    int faultWait = 0;   // the wait at which the first invariant failed
    std::string fault;   // that invariant, empty when all held
    std::string output;  // the trace on standard output
};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
int SessionCount() {
    const char* text = std::getenv("PALLORIN_SOAK_SESSIONS");
    const int n = text ? std::atoi(text) : DefaultSessions;
    return n > 0 ? n : DefaultSessions;
}

// This process's share of the sessions: index i of n shards (0 of 1 when not set).
void SoakShard(int& index, int& count) {
    index = 0;
    count = 1;
    const char* text = std::getenv("PALLORIN_SOAK_SHARD");
    if (!text || std::sscanf(text, "%d/%d", &index, &count) != 2 || count < 1 || index < 0 ||
        index >= count) {
        index = 0;
        count = 1;
    }
}

// A click on the menu bar; the fifth button (Quit on the main menu) is taken seldom, so that
// sessions go deep before they end.
uint8_t MenuClick(int button, int chance) {
    if ((button & 7) == 4 && chance > 0) button++;
    return static_cast<uint8_t>(session::MenuClickBytes + button);
}

// The event bytes of one session. Kinds of event are weighted towards what reaches deep
// states: menu keys and clicks, typed values and field moves; any byte may still come.
std::vector<uint8_t> SessionBytes(uint32_t seed) {
    std::mt19937 random(seed);
    auto pick = [&](int lo, int hi) {
        return static_cast<uint8_t>(std::uniform_int_distribution<int>(lo, hi)(random));
    };
    // Initials of both menus but Quit's, and the keys that end screens and move fields.
    static const char menuKeys[] = "NGOH0PVR\r\r\r\x1b\t ";
    std::vector<uint8_t> bytes;
    for (int e = 0; e < EventsPerSession; ++e) {
        const int kind = pick(0, 99);
        if (kind < 25)
            bytes.push_back(menuKeys[pick(0, sizeof(menuKeys) - 2)]);
        else if (kind < 40)
            bytes.push_back(pick(0, 0x7E));  // any key
        else if (kind < 55)
            bytes.push_back(pick(session::TypeBytes, session::AltKeyBytes - 1));
        else if (kind < 65)
            bytes.push_back(MenuClick(pick(0, 15), pick(0, 9)));
        else if (kind < 80)
            bytes.insert(bytes.end(), {pick(session::CellClickBytes, session::AnyClickBytes - 1),
                                       pick(0, 255), pick(0, 255)});
        else if (kind < 90)
            bytes.insert(bytes.end(), {pick(session::AnyClickBytes, session::TypeBytes - 1),
                                       pick(0, 255), pick(0, 255)});
        else if (kind < 95)
            bytes.insert(bytes.end(),
                         {pick(session::PressBytes, 0xFF), pick(0, 255), pick(0, 255)});
        else if (kind < 97)
            bytes.insert(bytes.end(),
                         {pick(session::AltKeyBytes, session::PressBytes - 1), pick(0, 255)});
        else
            bytes.insert(bytes.end(), {session::WaitByte, pick(0, 255)});
    }
    return bytes;
}

// Runs one session from start-up, checking the invariants at every wait. Odd seeds give the
// damping formula (so code 4 is allowed), every fourth seed runs without a mouse, one seed
// in five each runs on the CGA (640 x 200) and on the MCGA (640 x 480, 2 colours), and one in
// ten each on the EGA and on the EGA with 64 KB (640 x 350).
SessionOutcome RunSession(uint32_t seed, const std::string& scriptPath) {
    const std::vector<uint8_t> bytes = SessionBytes(seed);
    static const char* const adapters[10] = {"vga", "vga", "cga", "ega",   "mcga",
                                             "vga", "vga", "cga", "ega64", "mcga"};
    const char* adapter = adapters[seed % 10];
    int width = 0, height = 0;
    EmulatedFrameSize(adapter, width, height);
    std::ofstream(scriptPath) << session::ScriptFromBytes(bytes.data(), bytes.size(), height);
    SessionOutcome outcome;
    invariants::Memory memory;
    SetEventHook([&] {
        outcome.waits++;
        if (!outcome.fault.empty()) return;
        outcome.fault = invariants::Check(memory);
        outcome.faultWait = outcome.waits;
    });
    std::vector<std::string> args = {"--headless", "--script",  scriptPath, "--date",
                                     "2026-12-22", "--adapter", adapter};
    if (seed % 2) args.insert(args.end(), {"--user-damping", "-b*omega^3"});
    if (seed % 4 == 0) args.push_back("--no-mouse");
    const ProgramOutput run = RunProgramCaptured(args);
    outcome.status = run.status;
    outcome.output = run.out;
    SetEventHook({});
    return outcome;
}

// A message line that shows a number that is not finite, or an empty text.
std::string NonFiniteMessage(const std::string& output) {
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        if (line.rfind("message", 0) == 0)
            for (const char* word : {"nan", "NaN", "inf", "Inf", "INF", "NAN"})
                if (line.find(word) != std::string::npos) return line;
        start = end + 1;
    }
    return "";
}

}  // namespace

//------------------------------------------------------------------------------------
// Tests
//------------------------------------------------------------------------------------
TEST(Soak, RandomSessionsEndByThemselvesAndKeepTheirInvariants) {
    const int sessions = SessionCount();
    int shard = 0;
    int shards = 1;
    SoakShard(shard, shards);
    int reported = 0;
    int run = 0;
    long waits = 0;
    int quits = 0;
    for (int n = shard; n < sessions && reported < MaxReportedSessions; n += shards) {
        run++;
        const uint32_t seed = 1000 + static_cast<uint32_t>(n);
        const std::string name = "pallorin-soak-" + std::to_string(seed) + ".script";
        const std::string path = PrivateTempPath(name);
        const SessionOutcome outcome = RunSession(seed, path);
        waits += outcome.waits;
        quits += outcome.status == ExitNormal;
        const std::string badMessage = NonFiniteMessage(outcome.output);
        const bool ok = (outcome.status == ExitNormal || outcome.status == ExitScriptUsedUp) &&
                        outcome.fault.empty() && badMessage.empty();
        if (ok) {
            std::remove(path.c_str());
            continue;
        }
        // The script of a failing session is kept in the working folder (the build's tests
        // folder under ctest), where the private temporary folder does not take it away.
        reported++;
        std::error_code ignored;
        std::filesystem::copy_file(path, name, std::filesystem::copy_options::overwrite_existing,
                                   ignored);
        ADD_FAILURE() << "session " << seed << " (script kept in " << name << "): status "
                      << outcome.status
                      << (outcome.fault.empty() ? ""
                                                : ", at wait " + std::to_string(outcome.faultWait) +
                                                      ": " + outcome.fault)
                      << (badMessage.empty() ? "" : ", shown: " + badMessage);
    }
    std::cout << "soak: " << run << " sessions, " << run * EventsPerSession << " events, " << waits
              << " waits checked, " << quits << " ended by Quit\n";
}
