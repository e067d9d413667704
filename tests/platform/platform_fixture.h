// platform_fixture.h - the platform reset around each test and a headless start that must
// succeed (support/program_end.h gives the exit status with which a call ends the program).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform.h"
#include "support/headless.h"
#include "support/program_end.h"

class HeadlessPlatformTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPlatform(); }
    void TearDown() override { ResetPlatform(); }

    // Starts the headless backend with the settings; the start must succeed.
    static void Start(const PlatformSettings& s) {
        std::string error;
        ASSERT_TRUE(StartHeadless(s, error)) << error;
    }
};
