// save.cpp - the window's save keys: the screen as a PNG, the current run as CSV with its
// parameters, each into the next free pallorin-NNN of the save folder.
#include "files/save.h"

#include <sys/stat.h>

#include <cstdio>

#include "files/file_output.h"
#include "platform.h"
#include "platform_internal.h"

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
namespace {

// "pallorin-007" in folder, without an extension.
std::string NumberedStem(const std::string& folder, int number) {
    char stem[32];
    std::snprintf(stem, sizeof stem, "pallorin-%03d", number);
    return (folder.empty() ? std::string(".") : folder) + "/" + stem;
}

// True when any of the files would take a name that something already has.
bool NameTaken(const std::string& stem, const std::vector<SavedFile>& files) {
    struct stat info {};
    for (const SavedFile& f : files)
        if (lstat((stem + f.extension).c_str(), &info) == 0) return true;
    return false;
}

// What the title says about a save.
std::string SaveOutcome(bool made, const std::vector<SavedFile>& files, std::string reason) {
    std::string name;
    if (made && SaveNumbered(CurrentSettings().saveDir, files, name, reason))
        return "Saved " + name;
    return "Cannot save: " + reason;
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The bytes of the script's shot.
bool PictureFiles(std::vector<SavedFile>& files, std::string& reason) {
    files = {{".png", ""}};
    if (ScreenPngBytes(files[0].bytes)) return true;
    reason = "the picture cannot be made";
    return false;
}

// The bytes of the script's csv, and the parameters beside them.
bool RunDataFiles(std::vector<SavedFile>& files, std::string& reason) {
    const RunExport& run = ProgramRunExport();
    if (!run.csv || !run.parameters) {
        reason = "there is no run to save";
        return false;
    }
    files = {{".csv", run.csv()}, {".txt", run.parameters()}};
    return true;
}

// Every file is written whole under a temporary name first; only then do they take their
// names, each one only where nothing has it. A later one failing takes back the earlier ones.
bool SaveNumbered(const std::string& folder, const std::vector<SavedFile>& files, std::string& name,
                  std::string& reason) {
    int number = 1;
    while (number <= MaxSaveNumber && NameTaken(NumberedStem(folder, number), files)) ++number;
    if (number > MaxSaveNumber) {
        reason = "no free file name up to pallorin-" + std::to_string(MaxSaveNumber);
        return false;
    }
    const std::string stem = NumberedStem(folder, number);
    std::vector<StagedFile> staged(files.size());
    for (size_t i = 0; i < files.size(); ++i)
        if (!StageFile(stem + files[i].extension, files[i].bytes, staged[i], reason)) {
            for (size_t k = 0; k < i; ++k) DiscardFile(staged[k]);
            return false;
        }
    for (size_t i = 0; i < files.size(); ++i)
        if (!CommitNewFile(staged[i], reason)) {
            for (size_t k = 0; k < i; ++k) std::remove(staged[k].path.c_str());
            for (size_t k = i + 1; k < files.size(); ++k) DiscardFile(staged[k]);
            return false;
        }
    name = stem.substr(stem.rfind('/') + 1) + files[0].extension;
    return true;
}

// The notice first: it is the answer to the key just pressed.
std::string DisplayTitle(const std::string& saveNotice, bool paused) {
    if (!saveNotice.empty()) return saveNotice;
    return paused ? "Pallorin - paused: Space goes on, Esc draws the rest"
                  : "Pallorin - Ctrl+S picture, Ctrl+E data";
}

// Ctrl+S.
std::string SaveScreenPicture() {
    std::vector<SavedFile> files;
    std::string reason;
    const bool made = PictureFiles(files, reason);
    return SaveOutcome(made, files, reason);
}

// Ctrl+E.
std::string SaveRunData() {
    std::vector<SavedFile> files;
    std::string reason;
    const bool made = RunDataFiles(files, reason);
    return SaveOutcome(made, files, reason);
}
