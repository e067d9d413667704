// fixture.h - shared fixture of the toolkit tests (the message, plotting, menu, screen and
// mouse tests may all include it): a headless platform on an emulated adapter driven by an
// event script and the toolkit reset around each test; support/screen.h reads the surface.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform.h"
#include "support/headless.h"
#include "support/program_end.h"
#include "support/screen.h"
#include "support/test_hooks.h"
#include "tavolin_plot.h"
#include "tavolin_ui.h"

struct ToolkitTest : ::testing::Test {
    void SetUp() override {
        ResetPlatform();
        ResetToolkit();
        ResetPlot();
    }
    void TearDown() override {
        SetEventHook(nullptr);
        PlatformStop();
        ResetPlatform();
        ResetToolkit();
        ResetPlot();
    }

    // Starts the headless platform with a script; the test fails if the start is refused.
    void Start(const std::string& script = "", const std::string& adapter = "vga",
               const std::string& date = "", bool mouse = true) {
        PlatformSettings s;
        s.adapter = adapter;
        s.date = date;
        s.mouse = mouse;
        s.scriptText = script;
        std::string error;
        ASSERT_TRUE(StartHeadless(s, error)) << error;
    }

    // Starts the platform and opens the toolkit's graphics screen.
    void Open(const std::string& script = "", const std::string& adapter = "vga") {
        Start(script, adapter);
        StartGraphics();
    }

    // Runs the call and returns what it wrote to standard output (the trace while a script runs).
    static std::string Output(const std::function<void()>& call) {
        ::testing::internal::CaptureStdout();
        try {
            call();
        } catch (...) {
            ::testing::internal::GetCapturedStdout();
            throw;
        }
        return ::testing::internal::GetCapturedStdout();
    }
};
