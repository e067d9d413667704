// save.h - internal to the platform: what the window's save keys write (Ctrl+S the screen,
// Ctrl+E the current run). The files' bytes are made apart from the writing into a folder,
// so that a backend may also hand them out another way.
#pragma once

#include <string>
#include <vector>

struct SavedFile {
    std::string extension;  // ".png", ".csv", ".txt"
    std::string bytes;
};

// The screen as the PNG that the script's `shot` writes; false with the reason when it
// cannot be made.
bool PictureFiles(std::vector<SavedFile>& files, std::string& reason);
// The current run as the CSV that the script's `csv` writes, and its parameters and codes
// as text; false with the reason when the program gave no way to make them.
bool RunDataFiles(std::vector<SavedFile>& files, std::string& reason);

constexpr int MaxSaveNumber = 9999;
// Writes the files into folder as pallorin-NNN and their extensions, NNN (001 up) the first
// number at which none of the names is taken. An existing file is never replaced and no
// half-written file stays. The first file's name, or false with the reason.
bool SaveNumbered(const std::string& folder, const std::vector<SavedFile>& files, std::string& name,
                  std::string& reason);

constexpr int SaveNoticeMs = 3000;  // how long a title tells what a save key did

// What the title of the window or the page says beyond the program's own screen: what a save
// key did (for SaveNoticeMs), else whether a page is held, else the two save keys.
std::string DisplayTitle(const std::string& saveNotice, bool paused);

// Saves the screen, or the run, into the settings' save folder; what the window title then
// says: "Saved pallorin-003.png", or "Cannot save: " and the reason.
std::string SaveScreenPicture();
std::string SaveRunData();
