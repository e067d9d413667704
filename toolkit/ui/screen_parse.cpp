// screen_parse.cpp - the input-screen description language: quoted texts become labels,
// unquoted words become fields whose written form is their default value and width.
#include <algorithm>
#include <string>

#include "tavolin_ui.h"

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// The kind of item a character begins, or -1 when it begins none and is skipped.
static int ItemKindOf(unsigned char ch) {
    if (ch == '"') return Label;
    if (ch == '#') return OptionButton;
    if (ch >= '+' && ch <= '9') return NumberField;
    if (ch >= '@' && ch <= 'z') return TextField;
    return -1;
}

// The stored text of an item from its raw characters.
static std::string StoredText(int kind, const std::string& raw) {
    std::string text = raw;
    if (kind == NumberField) std::replace(text.begin(), text.end(), '+', ' ');
    if (kind == TextField) std::replace(text.begin(), text.end(), '@', ' ');
    if (kind == OptionButton) {
        text = raw.substr(1, 1);  // only the character after the "#"
        UpperCaseText(text);
    }
    return text;
}

// Appends the items of one description line (row i) to the screen.
static void ParseLine(InputScreen& screen, int i, const std::string& whole) {
    const std::string line = whole.substr(0, MaxTextLength);
    const int length = static_cast<int>(line.size());
    int p = 0;  // character position from 1
    while (p < length) {
        p = p + 1;
        const int kind = ItemKindOf(static_cast<unsigned char>(line[p - 1]));
        if (kind < 0) continue;
        if (screen.itemCount == MaxScreenItems)
            FatalError("Input screen has more than " + std::to_string(MaxScreenItems) + " items");
        const int start = kind == Label ? p + 1 : p;
        const char terminator = kind == Label ? '"' : ' ';
        do {
            p = p + 1;
        } while (p <= length && line[p - 1] != terminator);
        const std::string raw = line.substr(start - 1, p - start);
        screen.itemCount = screen.itemCount + 1;
        ScreenItem& item = screen.items[screen.itemCount];
        item.row = static_cast<int16_t>(i);
        item.column = static_cast<int16_t>(start);
        item.kind = static_cast<int16_t>(kind);
        item.text = StoredText(kind, raw);
    }
}

// Fields first, then labels, each group in reading order.
static void PutFieldsFirst(InputScreen& screen) {
    auto first = screen.items.begin() + 1;
    auto last = first + screen.itemCount;
    std::stable_partition(first, last, [](const ScreenItem& item) { return item.kind != Label; });
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Parses lines 1 to n of Tavolin.ScreenLines into the screen, which it replaces as a whole.
void AddScreenLine(InputScreen& screen, int n) {
    if (n > ScreenLineCount)
        FatalError("Input screen has more than " + std::to_string(ScreenLineCount) + " lines");
    InputScreen parsed;
    for (int i = 1; i <= n; ++i) ParseLine(parsed, i, Tavolin.ScreenLines[i]);
    PutFieldsFirst(parsed);
    screen = parsed;
}
