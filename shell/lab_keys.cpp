// lab_keys.cpp - the keys of the graph menu beside its items, K keeps the run shown to
// compare, Z forgets the kept runs, M measures the run shown, and F2 on either menu, the
// page of the keys.
#include <string>

#include "graphs.h"
#include "shell_state.h"
#include "simulation.h"
#include "tavolin_plot.h"

//------------------------------------------------------------------------------------
// Constants
//------------------------------------------------------------------------------------
namespace {

constexpr int KeysPageKey = MenuSpecialKey(ScanF2);

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// The message stays over the menu bar until the next key or click, which the bar then gets
// (a click only ends the message).
void HoldMessage(const std::string& text) {
    ShowMessage(text);
    bool held = false;
    int x = 0, y = 0;
    while (!KeyWaiting() && !PollClick(held, x, y)) PlatformWait();
    ShowMessage("");
}

// "Run 2 kept (blue). Change a value, then compare them", with the run it dropped.
std::string KeptText(const KeepOutcome& outcome) {
    const KeptRun& k = *outcome.kept;
    const std::string number = std::to_string(k.number), colour = k.colourName;
    if (outcome.already) return "This run is kept already: run " + number + " (" + colour + ")";
    std::string text = "Run " + number + " kept (" + colour + ")";
    if (outcome.dropped) text += " in place of run " + std::to_string(outcome.dropped);
    return text + ". Change a value, then " +
           (KeptRuns().size() == 1 ? "see both" : "compare them");
}

void KeepShownRun() { HoldMessage(KeptText(KeepRun(LastRun(), CurrentModel()))); }

// The page shown is drawn again without them, as it is drawn when none was ever kept.
void ForgetRuns() {
    if (KeptRuns().empty()) return HoldMessage("No runs are kept");
    ForgetKeptRuns();
    RedrawShownPage();
    HoldMessage("Kept runs forgotten");
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
void GiveGraphMenuKeys(Menu& menu) { menu.ownKeys = {'K', 'Z', 'M', 'S', 'B', KeysPageKey}; }
void GiveMainMenuKeys(Menu& menu) { menu.ownKeys = {KeysPageKey}; }

void RunGraphMenuKey(int key) {
    switch (key) {
        case 'K':
            KeepShownRun();
            break;
        case 'Z':
            ForgetRuns();
            break;
        case 'M':
            HoldMessage(MeasurementText(MeasureRun(LastRun(), CurrentModel().params),
                                        static_cast<size_t>(MessageColumns())));
            break;
        case 'S':
            ShowSection();
            break;
        case 'B':
            ShowSweep();
            break;
        case KeysPageKey:
            ShowKeysScreen();
            RedrawShownPage();
            break;
        default:
            break;
    }
}

// F2 shows the keys page and leaves the screen cleared, as the main menu's Help does.
void RunMainMenu() {
    do {
        RunMenu(Shell.MainMenu);
        if (Shell.MainMenu.key != KeysPageKey) continue;
        ShowKeysScreen();
        ClearGraphicsScreen();
    } while (Shell.MainMenu.key != 0);
}
