// platform_fixture.h - the platform reset around each test, a headless start, and the exit
// status with which a call ends the program.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform.h"

class HeadlessPlatformTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPlatform(); }
    void TearDown() override { ResetPlatform(); }

    // Starts the headless backend with the settings; the start must succeed.
    static void StartHeadless(PlatformSettings s) {
        s.headless = true;
        std::string error;
        ASSERT_TRUE(PlatformStart(s, error)) << error;
    }

    // The exit status with which the call ends the program, or -1 when it returns.
    template <typename F>
    static int EndStatus(F call) {
        return RunUntilProgramEnd([&] {
            call();
            return -1;
        });
    }
};
