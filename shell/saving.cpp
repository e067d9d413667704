// saving.cpp - what the program saves and what the title of the window or the page says:
// the save keys' files (Ctrl+S the screen as the PNG of a script's shot, Ctrl+E the current
// run as the CSV of a script's csv line with its parameters and codes beside it, and each
// kept run the same), numbered pallorin-NNN, the title's notice of what a key saved, and its
// hints.
#include <string>
#include <vector>

#include "graphs.h"
#include "platform.h"
#include "shell_state.h"
#include "simulation.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

constexpr const char* SavePrefix = "pallorin-";  // pallorin-001.png, pallorin-002.csv ...
constexpr const char* TitleName = "Pallorin - ";
constexpr const char* PausedHint = "paused: Space goes on, Esc draws the rest";
// What the title offers while no page is held, in this order.
const char* const TitleHints[] = {"Ctrl+S picture", "Ctrl+E data", "F2 keys"};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// The notice first: it is the answer to the key just pressed; then whether a page is held,
// else the hints.
std::string TitleText(const TitleState& state) {
    if (!state.notice.empty()) return state.notice;
    if (state.held) return TitleName + std::string(PausedHint);
    std::string title = TitleName;
    for (const char* hint : TitleHints)
        title += (title == TitleName ? "" : ", ") + std::string(hint);
    return title;
}

// The screen as the script's shot makes it; false with the reason when it cannot be made.
bool PictureFiles(std::vector<SavedFile>& files, std::string& reason) {
    files = {{".png", ""}};
    if (ScreenPngBytes(files[0].bytes)) return true;
    reason = "the picture cannot be made";
    return false;
}

// Makes the key's files and saves them; the title then says what came of it: "Saved
// pallorin-003.png", or "Cannot save: " and the reason.
void SaveForKey(SaveKey key) {
    std::vector<SavedFile> files = key == SaveKeyData ? RunFiles() : std::vector<SavedFile>{};
    std::string name, reason;
    const bool made = key == SaveKeyData || PictureFiles(files, reason);
    if (made && SaveNumberedFiles(SavePrefix, files, name, reason))
        ShowTitleNotice("Saved " + name);
    else
        ShowTitleNotice("Cannot save: " + reason);
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// A long run's page saves the long run; the runs' pages the current run and the kept runs.
// The kept runs' names put "-keptN" before the extension, so that they sort with the current
// run's files of the same number: pallorin-004-kept1.csv beside pallorin-004.csv.
std::vector<SavedFile> RunFiles() {
    if (LongRunShown()) return {{".csv", ShownCsvText()}, {".txt", ShownParametersText()}};
    std::vector<SavedFile> files = {{".csv", MotionCsvText()}, {".txt", RunParametersText()}};
    for (const KeptRun& k : KeptRuns()) {
        const std::string kept = "-kept" + std::to_string(k.number);
        files.push_back({kept + ".csv", RunCsvText(k.run)});
        files.push_back({kept + ".txt", KeptRunParametersText(k)});
    }
    return files;
}

// After the start: ResetPlatform takes them back.
void GiveSavesAndTitle() {
    SetTitleText(TitleText);
    SetSaveKeyHandler(SaveForKey);
    SetCsvText(ShownCsvText);
}
