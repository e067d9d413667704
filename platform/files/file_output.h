// file_output.h - output files written whole or not at all: the bytes go into a temporary
// file in the destination's folder, are flushed to the disk and only then take its name, so
// the destination holds either what it held before or the whole new file.
#pragma once

#include <string>

// A complete file under a temporary name beside its destination, not yet in place.
struct StagedFile {
    std::string temp;  // the temporary file; empty once committed or discarded
    std::string path;  // the destination
};

// Writes bytes into a new temporary file beside path and flushes them to the disk; false
// with the reason (and nothing left behind) when that fails, and with "not a regular file"
// when path exists and is not one.
bool StageFile(const std::string& path, const std::string& bytes, StagedFile& staged,
               std::string& reason);
// Gives the staged file its destination's name, replacing what stood there; false with the
// reason, the temporary file removed and the destination untouched, when that fails.
bool CommitFile(StagedFile& staged, std::string& reason);
// Gives the staged file its destination's name only if no file has that name: an existing
// file is never replaced. False with the reason ("File exists" among them) otherwise, the
// temporary file removed.
bool CommitNewFile(StagedFile& staged, std::string& reason);
// Removes the temporary file of a staged file that is not to be committed.
void DiscardFile(StagedFile& staged);

// StageFile, then CommitFile: path ends up holding bytes whole, or unchanged with the reason.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& reason);
