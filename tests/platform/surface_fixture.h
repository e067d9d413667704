// surface_fixture.h - what the surface tests share: opening graphics on an emulated adapter,
// a screen region as text art (support/screen.h copies the framebuffer).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform.h"
#include "support/screen.h"

// Opens graphics on the named emulated adapter the way the toolkit does.
inline void OpenOn(const std::string& adapter) {
    ASSERT_TRUE(SetEmulatedAdapter(adapter));
    int16_t adapterClass = 0, mode = 0;
    DetectAdapter(adapterClass, mode);
    OpenGraphics(adapterClass, mode, "");
    ASSERT_EQ(LastGraphicsError(), GraphicsOk);
}

// A screen region as text, one line per row: '.' for colour 0, else the hex digit.
inline std::string Art(int x, int y, int w, int h) {
    std::string out;
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            const int v = SurfacePixel(col, row);
            out += v == 0 ? '.' : "0123456789ABCDEF"[v];
        }
        out += '\n';
    }
    return out;
}

// Rows of art joined into the same form as Art.
inline std::string Rows(std::initializer_list<const char*> rows) {
    std::string out;
    for (const char* r : rows) out += std::string(r) + '\n';
    return out;
}
