// save.h - internal to the platform: the program's saves as numbered files in a folder, the
// window's and the headless program's way of SaveNumberedFiles (the page hands them to the
// browser instead).
#pragma once

#include <string>
#include <vector>

struct SavedFile;

// prefix and the number in three digits at least: "pic-007".
std::string NumberedStem(const std::string& prefix, int number);
// Writes the files into folder as prefix, NNN and their extensions, NNN (001 up) the first
// number that no prefix NNN.* in the folder takes. An existing file is never replaced and no
// half-written file stays. The first file's name, with the folder in front unless it is the
// current one ("lesson/pic-003.png"), or false with the reason.
bool SaveNumbered(const std::string& folder, const std::string& prefix,
                  const std::vector<SavedFile>& files, std::string& name, std::string& reason);
// SaveNumbered into the save folder of the settings in use.
bool SaveInSaveFolder(const std::string& prefix, const std::vector<SavedFile>& files,
                      std::string& name, std::string& reason);
