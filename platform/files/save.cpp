// save.cpp - the program's saves as numbered files in a folder: the first number that no
// file of an earlier save takes, each file written whole, none replaced; the check of the
// save folder at start-up.
#include "files/save.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/file_output.h"
#include "platform.h"
#include "platform_internal.h"

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
namespace {

// The folder as the user named it, for the names of the files saved into it: none for the
// current folder, no slash at its end but the root's.
std::string ShownFolder(const std::string& folder) {
    if (folder.empty() || folder == "." || folder == "./") return "";
    const size_t end = folder.find_last_not_of('/');
    return end == std::string::npos ? "/" : folder.substr(0, end + 1);
}

// A file name in the folder.
std::string PathIn(const std::string& folder, const std::string& name) {
    const std::string shown = ShownFolder(folder);
    return shown.empty() ? name : shown == "/" ? "/" + name : shown + "/" + name;
}

// The number of a name prefix NNN.anything, as NumberedStem writes it; 0 for other names.
int SaveNumberOf(const std::string& name, const std::string& prefix) {
    if (name.compare(0, prefix.size(), prefix) != 0) return 0;
    const size_t dot = name.find_first_not_of("0123456789", prefix.size());
    if (dot == std::string::npos || name[dot] != '.' || dot - prefix.size() > 4) return 0;
    const std::string digits = name.substr(prefix.size(), dot - prefix.size());
    const int number = digits.empty() ? 0 : std::atoi(digits.c_str());
    return number > 0 && NumberedStem(prefix, number) == name.substr(0, dot) ? number : 0;
}

// The numbers that some prefix NNN.* in the folder takes, whatever its extension: one save's
// files share a number that no earlier save has used. False with the reason when the folder
// cannot be read.
bool TakenNumbers(const std::string& folder, const std::string& prefix, std::vector<bool>& taken,
                  std::string& reason) {
    taken.assign(MaxSaveNumber + 1, false);
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) {
        reason = std::strerror(errno);
        return false;
    }
    while (const dirent* entry = readdir(dir)) taken[SaveNumberOf(entry->d_name, prefix)] = true;
    closedir(dir);
    return true;
}

// Every file is written whole under a temporary name first; only then do they take their
// names, each one only where nothing has it. A later one failing takes back the earlier ones.
// taken: a name was taken between the look and the commit (by another program saving there).
bool SaveAt(const std::string& stem, const std::vector<SavedFile>& files, bool& taken,
            std::string& reason) {
    taken = false;
    std::vector<StagedFile> staged(files.size());
    for (size_t i = 0; i < files.size(); ++i)
        if (!StageFile(stem + files[i].extension, files[i].bytes, staged[i], reason)) {
            for (size_t k = 0; k < i; ++k) DiscardFile(staged[k]);
            return false;
        }
    for (size_t i = 0; i < files.size(); ++i)
        if (!CommitNewFile(staged[i], reason)) {
            taken = errno == EEXIST;
            for (size_t k = 0; k < i; ++k) std::remove(staged[k].path.c_str());
            for (size_t k = i + 1; k < files.size(); ++k) DiscardFile(staged[k]);
            return false;
        }
    return true;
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

// A number that another program takes between the look and the commit sends the save on to
// the next free one, so that two programs saving into one folder both save.
bool SaveNumbered(const std::string& folder, const std::string& prefix,
                  const std::vector<SavedFile>& files, std::string& name, std::string& reason) {
    if (files.empty()) {
        reason = "there is nothing to save";
        return false;
    }
    std::vector<bool> taken;
    if (!TakenNumbers(folder, prefix, taken, reason)) return false;
    for (int number = 1; number <= MaxSaveNumber; ++number) {
        if (taken[number]) continue;
        const std::string stem = PathIn(folder, NumberedStem(prefix, number));
        bool nameTaken = false;
        if (SaveAt(stem, files, nameTaken, reason)) {
            name = stem + files[0].extension;
            return true;
        }
        if (!nameTaken) return false;
    }
    reason = "no free file name up to " + NumberedStem(prefix, MaxSaveNumber);
    return false;
}

// A trial file created and removed again tells whether the folder takes files: the
// permission bits alone do not, for the superuser or on a file system mounted read-only.
std::string SaveFolderProblem(const std::string& folder) {
    if (folder.empty()) return "";
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? "no such folder" : std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return "not a folder";
    std::string trial = PathIn(folder, ".pallorin-XXXXXX");
    const int fd = mkstemp(trial.data());
    if (fd < 0) return std::string("cannot be written (") + std::strerror(errno) + ")";
    close(fd);
    unlink(trial.c_str());
    return "";
}

// The folder the command line named, else the current one.
bool SaveInSaveFolder(const std::string& prefix, const std::vector<SavedFile>& files,
                      std::string& name, std::string& reason) {
    return SaveNumbered(CurrentSettings().saveDir, prefix, files, name, reason);
}
