// save.cpp - the program's saves as numbered files in a folder: the first number free for
// all of them, each file written whole, none replaced.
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

// True when any of the files would take a name that something already has.
bool NameTaken(const std::string& stem, const std::vector<SavedFile>& files) {
    struct stat info {};
    for (const SavedFile& f : files)
        if (lstat((stem + f.extension).c_str(), &info) == 0) return true;
    return false;
}

// The stem of a number in the folder.
std::string StemIn(const std::string& folder, const std::string& prefix, int number) {
    return (folder.empty() ? std::string(".") : folder) + "/" + NumberedStem(prefix, number);
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Numbers past 999 take four digits.
std::string NumberedStem(const std::string& prefix, int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return prefix + digits;
}

// Every file is written whole under a temporary name first; only then do they take their
// names, each one only where nothing has it. A later one failing takes back the earlier ones.
bool SaveNumbered(const std::string& folder, const std::string& prefix,
                  const std::vector<SavedFile>& files, std::string& name, std::string& reason) {
    if (files.empty()) {
        reason = "there is nothing to save";
        return false;
    }
    int number = 1;
    while (number <= MaxSaveNumber && NameTaken(StemIn(folder, prefix, number), files)) ++number;
    if (number > MaxSaveNumber) {
        reason = "no free file name up to " + NumberedStem(prefix, MaxSaveNumber);
        return false;
    }
    const std::string stem = StemIn(folder, prefix, number);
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
    name = NumberedStem(prefix, number) + files[0].extension;
    return true;
}

// The folder the command line named, else the current one.
bool SaveInSaveFolder(const std::string& prefix, const std::vector<SavedFile>& files,
                      std::string& name, std::string& reason) {
    return SaveNumbered(CurrentSettings().saveDir, prefix, files, name, reason);
}
