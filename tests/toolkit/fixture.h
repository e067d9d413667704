// fixture.h - shared fixture of the toolkit tests (the message, plotting, menu, screen and
// mouse tests may all include it): a headless platform on an emulated adapter driven by an
// event script, the toolkit reset around each test, and small helpers to read the surface.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform.h"
#include "tavolin_plot.h"
#include "tavolin_ui.h"

struct ToolkitTest : ::testing::Test {
    void SetUp() override {
        ResetPlatform();
        ResetToolkit();
    }
    void TearDown() override {
        SetEventHook(nullptr);
        PlatformStop();
        ResetPlatform();
        ResetToolkit();
    }

    // Starts the headless platform with a script; the test fails if the start is refused.
    void Start(const std::string& script = "", const std::string& adapter = "vga",
               const std::string& date = "", bool mouse = true) {
        PlatformSettings s;
        s.headless = true;
        s.adapter = adapter;
        s.date = date;
        s.mouse = mouse;
        s.scriptText = script;
        std::string error;
        ASSERT_TRUE(PlatformStart(s, error)) << error;
    }

    // Starts the platform and opens the toolkit's graphics screen.
    void Open(const std::string& script = "", const std::string& adapter = "vga") {
        Start(script, adapter);
        StartGraphics();
    }

    // Runs the call, which must end the program; returns its exit status (-1 if it returned).
    static int EndStatus(const std::function<void()>& call) {
        return RunUntilProgramEnd([&] {
            call();
            return -1;
        });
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

    // The whole framebuffer, to compare two drawings.
    static std::vector<uint8_t> Snapshot() {
        const uint8_t* p = SurfacePixels();
        return std::vector<uint8_t>(p, p + SurfaceWidth() * SurfaceHeight());
    }

    // Number of pixels of the screen rectangle (corners included) that are not colour 0.
    static int LitPixels(int x1, int y1, int x2, int y2) {
        int lit = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) lit += SurfacePixel(x, y) > 0 ? 1 : 0;
        return lit;
    }
};
