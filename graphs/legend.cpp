// legend.cpp - the line over the graphs, under the top strip: "grey: b = 0.5, drag" for each
// kept run, and "g = 1.62 m/s^2" when the gravity is not the standard one.
#include "legend.h"

#include <algorithm>
#include <string>
#include <vector>

#include "graphs.h"
#include "platform.h"
#include "tavolin_ui.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

constexpr const char* EntryGap = "   ";

// A part of the line: a name ("grey:", or the gravity) and the values after it, of which the
// last are left out ("...") when the line would not fit the screen.
struct LegendEntry {
    std::string name;
    std::vector<std::string> values;
    bool cut;
    int16_t colour;
    bool kept;  // a kept run's, which names its values or says it has none
};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
int TextCell() { return GlyphPixels * Tavolin.TextCharSize; }
int LegendRow() { return TopStripBottom() + 1; }

std::string EntryText(const LegendEntry& e) {
    if (!e.kept) return e.name;
    if (e.values.empty() && !e.cut) return e.name + " the same values";
    std::string text = e.name;
    for (size_t i = 0; i < e.values.size(); i++) text += (i ? ", " : " ") + e.values[i];
    return e.cut ? text + (e.values.empty() ? " ..." : ", ...") : text;
}

size_t LineLength(const std::vector<LegendEntry>& entries) {
    size_t length = 0;
    for (const LegendEntry& e : entries)
        length += EntryText(e).size() + (length ? std::string(EntryGap).size() : 0);
    return length;
}

// The gravity first, then each kept run's values, the longest cut first until it fits.
std::vector<LegendEntry> Entries(const RunsToDraw& runs, size_t columns) {
    std::vector<LegendEntry> entries;
    const std::string gravity = GravityNote(runs.model.params);
    if (!gravity.empty()) entries.push_back({gravity, {}, false, FrameColour, false});
    for (const KeptRun& k : runs.kept)
        entries.push_back({std::string(k.colourName) + ":", ModelDifferences(k.model, runs.model),
                           false, k.colour, true});
    while (LineLength(entries) > columns) {
        LegendEntry* longest = nullptr;
        for (LegendEntry& e : entries)
            if (!e.values.empty() && (!longest || EntryText(e).size() > EntryText(*longest).size()))
                longest = &e;
        if (!longest) break;
        longest->values.pop_back();
        longest->cut = true;
    }
    return entries;
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
bool LegendShown(const RunsToDraw& runs) {
    return !runs.kept.empty() || !GravityNote(runs.model.params).empty();
}

// A blank cell is left at the right end.
void DrawLegend(const RunsToDraw& runs, int left) {
    if (!LegendShown(runs)) return;
    WholeScreen();
    SetTextFont(Tavolin.TextFont, TextHorizontal, Tavolin.TextCharSize);
    SetTextAnchor(AnchorLeft, AnchorTop);
    const int columns = (MaxPixelX() + 1 - left) / TextCell() - 1;
    int x = left;
    for (const LegendEntry& e : Entries(runs, static_cast<size_t>(std::max(columns, 0)))) {
        const std::string text = EntryText(e);
        SetDrawColour(e.colour);
        DrawTextAt(x, LegendRow(), text);
        x += TextCell() * static_cast<int>(text.size() + std::string(EntryGap).size());
    }
}

int BelowLegendRow() { return LegendRow() + TextCell() + 1 + TextCell() / 2; }
