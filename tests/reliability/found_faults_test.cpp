// found_faults_test.cpp - whole sessions that once went wrong under the soak test or the
// fuzzer, each reduced to the few events that show the fault. Every one must end the way a
// user expects, with the program's invariants holding at every wait.
#include <gtest/gtest.h>

#include <string>

#include "platform.h"
#include "support/invariants.h"
#include "support/program_run.h"
#include "support/test_hooks.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

struct FaultCase {
    const char* name;
    const char* script;
    int status;  // how the session must end
};

// The data screen opens on m; ShiftTab goes back from it to the last field, omega0, and
// once more to theta0. Five characters fill a field and move the cursor on.
const FaultCase FaultCases[] = {
    // A run that stays at one huge value (omega0 = 1e38 barely changes) gave its graph a
    // scale of equal bounds, since widening 1e38 by 1 changes nothing: a fatal error.
    {"HugeConstantOmegaIsDrawn", "key N\nkey ShiftTab\ntype 1e38 \nkey Enter\nkey R\nkey Q\n",
     ExitNormal},
    // The same with the angle (theta0 = 1e30), on both pages.
    {"HugeConstantThetaIsDrawnOnBothPages",
     "key N\nkey ShiftTab\nkey ShiftTab\ntype 1e30 \nkey Enter\nkey P\nkey R\nkey Q\n", ExitNormal},
};

// The output lines of a session that report a toolkit error.
std::string ErrorLines(const std::string& output) {
    std::string errors;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        if (line.find("Error") != std::string::npos) errors += line + "\n";
        start = end + 1;
    }
    return errors;
}

// Names the case in test output instead of its bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class FoundFaults : public testing::TestWithParam<FaultCase> {};

}  // namespace

//------------------------------------------------------------------------------------
// Tests
//------------------------------------------------------------------------------------
TEST_P(FoundFaults, SessionEndsNormally) {
    const FaultCase& c = GetParam();
    invariants::Memory memory;
    std::string fault;
    SetEventHook([&] {
        if (fault.empty()) fault = invariants::Check(memory);
    });
    const ProgramOutput run = RunScript(c.script);
    SetEventHook({});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(fault, "");
    EXPECT_EQ(ErrorLines(run.out), "");
}

INSTANTIATE_TEST_SUITE_P(Sessions, FoundFaults, testing::ValuesIn(FaultCases),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             return std::string(info.param.name);
                         });
