// screen_language.cpp - fuzzes the input-screen description language: the input's lines
// become the screen-line buffer, AddScreenLine parses them and DrawScreen draws the result
// on the headless surface.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform.h"
#include "support/headless.h"
#include "support/program_end.h"
#include "tavolin_plot.h"
#include "tavolin_ui.h"

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Stops the run with a report libFuzzer records as a crash.
static void Fail(const char* what) {
    std::fprintf(stderr, "screen_language: %s\n", what);
    std::abort();
}

// A fresh headless platform with graphics open; one Enter is ready for FatalError's key.
static void StartScreen() {
    ResetPlatform();
    ResetToolkit();
    ResetPlot();
    PlatformSettings settings;
    settings.scriptText = "key Enter\n";
    std::string error;
    if (!StartHeadless(settings, error)) Fail(error.c_str());
    StartGraphics();
}

// Fills the screen-line buffer from the input's lines and returns how many lines it has;
// lines beyond the buffer are counted but not stored, so that their refusal is exercised.
static int FillScreenLines(const std::string& input) {
    int n = 0;
    size_t start = 0;
    while (start < input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        n = n + 1;
        if (n <= ScreenLineCount) Tavolin.ScreenLines[n] = input.substr(start, end - start);
        start = end + 1;
    }
    return n;
}

// What every parsed screen must be: at most 50 items, fields before labels, each item on one
// of the n lines with a text of at most 80 characters, and a fresh header.
static void CheckScreen(const InputScreen& screen, int n) {
    if (screen.itemCount < 0 || screen.itemCount > MaxScreenItems) Fail("item count out of range");
    if (screen.lastField != 0 || screen.endKey != " ") Fail("header not fresh after parsing");
    bool labelsBegun = false;
    for (int k = 1; k <= screen.itemCount; ++k) {
        const ScreenItem& item = screen.items[k];
        if (item.kind < Label || item.kind > OptionButton) Fail("unknown item kind");
        if (item.kind == Label)
            labelsBegun = true;
        else if (labelsBegun)
            Fail("a field after a label");
        if (item.row < 1 || item.row > n) Fail("item row outside the lines");
        if (item.column < 1 || item.column > MaxTextLength + 1)
            Fail("item column outside the line");
        if (item.text.size() > MaxTextLength) Fail("item text longer than 80");
        if (item.kind == OptionButton && item.text.size() > 1)
            Fail("option button text longer than 1");
    }
}

// An upper bound of the items the lines can hold: every item begins with a character that
// is not a space or a control code, within the first 80 characters of its line.
static int PossibleItems(int n) {
    int count = 0;
    for (int i = 1; i <= n && i <= ScreenLineCount; ++i) {
        const std::string line = Tavolin.ScreenLines[i].substr(0, MaxTextLength);
        for (unsigned char ch : line) count += ch > ' ';
    }
    return count;
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Standard output carries the trace lines of the toolkit's messages: not wanted here.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!std::freopen("/dev/null", "w", stdout)) Fail("cannot silence standard output");
    return 0;
}

// One input: parse and draw. Too many lines or items end the program through FatalError
// (status 1 after its key); every other input must parse and draw.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartScreen();
    const std::string input(reinterpret_cast<const char*>(data), size);
    InputScreen screen;
    const int n = FillScreenLines(input);
    const int status = EndStatus([&] {
        AddScreenLine(screen, n);
        CheckScreen(screen, n);
        DrawScreen(screen);
    });
    if (status != -1) {
        if (status != ExitFatal) Fail("refusal did not end with status 1");
        if (n <= ScreenLineCount && PossibleItems(n) <= MaxScreenItems)
            Fail("a screen within the limits was refused");
    }
    PlatformStop();
    return 0;
}
