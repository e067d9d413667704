// run_texts_test.cpp - the texts the export makes of the last run: its parameters, codes and
// formula as "name = value unit" lines, and its CSV; and the parameters' table against the
// data screen it feeds.
#include <gtest/gtest.h>

#include <string>

#include "graphs.h"
#include "session.h"
#include "shell_state.h"

namespace {

TEST(RunTexts, ParametersTextNamesEveryValueAndCodeWithItsUnit) {
    RunSession("");
    EXPECT_EQ(RunParametersText(),
              "m = 1 kg\nR = 1 m\nb = 0 N.s/m\ndt = 0.05 s\nF0 = 0 N\nT0 = 2 s\n"
              "theta0 = 0.1 rad\nomega0 = 0 rad/s\nI = 1 kg.m^2\ng = 9.8 m/s^2\ndamping = 1\n"
              "driving = 1\ndelay = 5 ms\n");
}

// The values set are the values named, the user's formula last under damping code 4.
TEST(RunTexts, ParametersTextFollowsTheSetUpAndTheFormula) {
    RunSession("", {"--user-damping", "-b*omega^3", "--set", "m=0.1", "--set", "R=1e-7", "--set",
                    "damping=4", "--set", "driving=2", "--set", "delay=40"});
    const std::string text = RunParametersText();
    EXPECT_NE(text.find("m = 0.1 kg\nR = 1e-07 m\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\ndamping = 4\ndriving = 2\ndelay = 40 ms\n"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.rfind("\n", text.size() - 2) + 1),
              "user-damping = -b*omega^3 N.m\n");
}

TEST(RunTexts, CsvIsTheLastRunOfTheSetUp) {
    RunSession("", {"--set", "omega0=0.3"});
    EXPECT_NE(MotionCsvText().find("\n1,0,0.1,0.3,"), std::string::npos);
}

// Each data field is the field of its row of the table, as wide as the row says, so that
// --set checks a value against the width the screen gives it.
TEST(ParameterTable, TheDataScreensFieldsHaveTheTablesWidths) {
    RunSession("");
    for (int k = 1; k <= DataFieldCount; k++) {
        const RunParameter* p = DataFieldParameter(k);
        ASSERT_NE(p, nullptr) << k;
        EXPECT_EQ(Shell.DataScreen.items[k].text.size(), static_cast<size_t>(p->width))
            << p->symbol;
        EXPECT_EQ(DataFieldOf(p), k) << p->symbol;
    }
    EXPECT_EQ(DataFieldOf(&RunParameters[ParameterCount(DataField)]), 0);  // I has no field
}

}  // namespace
