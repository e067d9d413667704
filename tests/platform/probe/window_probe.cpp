// window_probe.cpp - opens the real window, draws a known pattern, prints the key codes and
// the click it reads, and writes its framebuffer as a PNG: the window test under Xvfb
// drives it from outside.
//
// Usage: window_probe OUT.png    Prints "ready", "key N" per code until Esc, "click X Y",
// and "done" once the PNG is written; the window stays until one more key.

#include <cstdio>
#include <string>

#include "platform.h"

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
namespace {

// One line for the test, flushed at once since the test reads it as it comes.
void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Sixteen colour bars, a white frame, a diagonal, a disc and a line of text.
void DrawPattern() {
    int barWidth = (MaxPixelX() + 1) / 16;
    for (int c = 0; c < 16; ++c) {
        SetFill(1, c);
        FillBox(c * barWidth, 0, c * barWidth + barWidth - 1, MaxPixelY() / 2);
    }
    SetDrawColour(15);
    DrawRectangle(0, 0, MaxPixelX(), MaxPixelY());
    SetDrawColour(14);
    DrawLine(0, MaxPixelY(), MaxPixelX(), MaxPixelY() / 2);
    SetFill(1, 4);
    SetDrawColour(12);
    DrawFilledEllipse(MaxPixelX() / 2, MaxPixelY() * 3 / 4, 60, 40);
    SetDrawColour(11);
    DrawTextAt(20, MaxPixelY() / 2 + 20, "Pallorin window probe 0123456789");
}

// Polls the mouse driver until a button goes down and then up again.
void ReadClick(int& x, int& y) {
    MouseRegisters regs{3, 0, 0, 0};
    for (bool held = false;; PlatformWait()) {
        regs.ax = 3;
        MouseDriver(regs);
        if (regs.bx != 0) held = true;
        if (held && regs.bx == 0) break;
    }
    x = regs.cx;
    y = regs.dx;
}

// Everything after the window is open; the status to exit with.
int Probe(const std::string& pngPath) {
    int16_t adapter = AdapterDetect, mode = 0;
    OpenGraphics(adapter, mode, "");
    if (int16_t error = LastGraphicsError()) {
        Say("Graphics Error: " + GraphicsErrorText(error));
        return ExitFatal;
    }
    DrawPattern();
    MouseRegisters regs{0, 0, 0, 0};
    MouseDriver(regs);
    regs.ax = 1;
    MouseDriver(regs);
    PlatformWait();
    Say("ready");
    for (int code = -1; code != KeyEscape;) {
        code = ReadKeyCode();
        Say("key " + std::to_string(code));
    }
    int x = 0, y = 0;
    ReadClick(x, y);
    Say("click " + std::to_string(x) + " " + std::to_string(y));
    if (!WriteScreenPng(pngPath)) return ExitFatal;
    Say("done");
    ReadKeyCode();
    RestoreTextMode();
    return ExitNormal;
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_probe OUT.png\n");
        return ExitBadInput;
    }
    PlatformSettings settings;
    settings.scale = 1;
    std::string error;
    if (!PlatformStart(settings, error)) {
        std::fprintf(stderr, "window_probe: %s\n", error.c_str());
        return ExitBadInput;
    }
    // The tests find the window by its title.
    SetTitleText([](const TitleState&) { return std::string("Pallorin window probe"); });
    const int status = RunUntilProgramEnd([&] { return Probe(argv[1]); });
    PlatformStop();
    return status;
}
