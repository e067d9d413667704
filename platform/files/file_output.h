// file_output.h - output files written whole or not at all: the bytes go into a temporary
// file in the destination's folder and only then take its name, so the destination holds
// either what it held before or the whole new file. A file that replaces one with contents is
// flushed to the disk before its rename (a crash of the system could otherwise lose the old
// contents); a new file is not, since a crash can then lose only the new file.
#pragma once

#include <string>

// A complete file under a temporary name beside its destination, not yet in place. The
// destination's folder stays open from the staging to the commit, and every step is made
// relative to it, so the temporary file is renamed or removed even when the folder is moved.
struct StagedFile {
    int folder = -1;     // the destination's folder; -1 once committed or discarded
    std::string temp;    // the temporary file's name in folder; empty once committed or discarded
    std::string name;    // the destination's name in folder: the file a link names
    std::string path;    // the destination as given
    bool taken = false;  // something (a file, a link) had the destination's name
};

// Writes bytes into a new temporary file beside the destination; false with the reason (and
// nothing left behind) when that fails. A link at path is followed: the file it names gets the
// contents and the link stays. Refused with "not a regular file" when path leads to anything
// else that exists (a folder, a FIFO, a device, a terminal or pipe through /dev/stdout), with
// the system's reason when the user may not write the file that is there, and as an invalid
// argument when path holds a NUL byte.
bool StageFile(const std::string& path, const std::string& bytes, StagedFile& staged,
               std::string& reason);
// Gives the staged file its destination's name, replacing what stood there; false with the
// reason, the temporary file removed and the destination untouched, when that fails.
bool CommitFile(StagedFile& staged, std::string& reason);
// Gives the staged file its destination's name only if nothing has that name: an existing
// file or link is never replaced. False with the reason otherwise, the temporary file
// removed; errno is then EEXIST when the name was taken.
bool CommitNewFile(StagedFile& staged, std::string& reason);
// Removes the temporary file of a staged file that is not to be committed; safe when nothing
// is staged.
void DiscardFile(StagedFile& staged);

// StageFile, then CommitFile: path ends up holding bytes whole, or unchanged with the reason.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& reason);
