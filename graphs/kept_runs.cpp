// kept_runs.cpp - the runs kept to compare with the current one: at most three, each with a
// colour of its own.
#include <algorithm>

#include "graphs.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

struct KeptColour {
    int16_t colour;
    const char* name;
};

// Colours that no curve of the current run has, each clear of the current run's curves
// and of the frames' light grey.
constexpr KeptColour KeptColours[MaxKeptRuns] = {{8, "grey"}, {9, "blue"}, {6, "brown"}};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// The first colour that no kept run has.
KeptColour FreeColour() {
    for (const KeptColour& c : KeptColours) {
        const auto kept = KeptRuns();
        if (std::none_of(kept.begin(), kept.end(),
                         [&](const KeptRun& k) { return k.colour == c.colour; }))
            return c;
    }
    return KeptColours[0];
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The run of the same model is kept once: the same curves would hide each other.
KeepOutcome KeepRun(const MotionSeries& run, const PendulumModel& model) {
    for (const KeptRun& k : KeptRuns())
        if (k.model == model) return {true, &k, 0};
    int dropped = 0;
    if (Graphs.kept.size() == MaxKeptRuns) {
        dropped = Graphs.kept.front().number;
        Graphs.kept.erase(Graphs.kept.begin());
    }
    const KeptColour colour = FreeColour();
    Graphs.kept.push_back({run, model, ++Graphs.runsKept, colour.colour, colour.name});
    return {false, &Graphs.kept.back(), dropped};
}

// The run numbers go on counting, so that a number names one run of the session.
void ForgetKeptRuns() { Graphs.kept.clear(); }

std::span<const KeptRun> KeptRuns() { return Graphs.kept; }
