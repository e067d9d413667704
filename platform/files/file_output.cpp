// file_output.cpp - output files written whole or not at all, through a temporary file in
// the destination's folder (the same file system, so the rename that puts it in place is
// atomic).
#include "files/file_output.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
namespace {

#if defined(__EMSCRIPTEN__)
// The web build's C library starts with a umask of 0777, so that every file made would have
// no permission at all, and its file system keeps to them; the usual 022 instead, set before
// the program makes any file.
[[maybe_unused]] const mode_t webStartUmask = umask(022);
#endif

// The system's text for an error number; always false, for `return Fail(...)`.
bool Fail(std::string& reason, int error) {
    reason = std::strerror(error);
    return false;
}

// The folder part of a path, "." for a bare file name.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The permission bits the file gets: those of the file it replaces, else 0666 less the umask,
// as a file opened for writing would have.
mode_t ModeFor(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The file's bytes on the disk before it takes its name. The web build's runtime makes fsync
// an asynchronous call that the program does not wait through, and its file systems (the
// page's memory, or node's files) have nothing of the program's to flush: there it is skipped.
bool SyncFile(int fd) {
#if defined(__EMSCRIPTEN__)
    (void)fd;
    return true;
#else
    return fsync(fd) == 0;
#endif
}

// Writes every byte, through short writes and interruptions; false with errno set.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// A destination that exists and is not a regular file (a folder, a FIFO, a device) is
// refused before anything is opened: opening a FIFO with no reader would wait for ever.
// The temporary name is fixed in length, so a destination name near the system's limit
// still gets one.
bool StageFile(const std::string& path, const std::string& bytes, StagedFile& staged,
               std::string& reason) {
    staged = StagedFile{};
    if (path.empty()) return Fail(reason, ENOENT);
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        reason = "not a regular file";
        return false;
    }
    std::string temp = FolderOf(path) + "/.staged-XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return Fail(reason, errno);
    const bool written = fchmod(fd, ModeFor(path)) == 0 && WriteAll(fd, bytes) && SyncFile(fd);
    const int error = errno;
    if (close(fd) != 0 || !written) {
        unlink(temp.c_str());
        return Fail(reason, written ? errno : error);
    }
    staged.temp = temp;
    staged.path = path;
    return true;
}

// rename() replaces the destination in one step; a failed one leaves it as it was.
bool CommitFile(StagedFile& staged, std::string& reason) {
    if (rename(staged.temp.c_str(), staged.path.c_str()) == 0) {
        staged.temp.clear();
        return true;
    }
    const int error = errno;
    DiscardFile(staged);
    return Fail(reason, error);
}

// renameat2's RENAME_NOREPLACE checks and renames in one step; a file system without it
// gets a hard link, which fails as well when the name is taken, and so does a C library
// without renameat2 (the web build's, which saves as the browser's downloads instead).
bool CommitNewFile(StagedFile& staged, std::string& reason) {
#if defined(RENAME_NOREPLACE)
    int done =
        renameat2(AT_FDCWD, staged.temp.c_str(), AT_FDCWD, staged.path.c_str(), RENAME_NOREPLACE);
#else
    int done = -1;
    errno = EINVAL;
#endif
    if (done != 0 && errno == EINVAL) {
        done = link(staged.temp.c_str(), staged.path.c_str());
        if (done == 0) unlink(staged.temp.c_str());
    }
    const int error = errno;
    if (done == 0) {
        staged.temp.clear();
        return true;
    }
    DiscardFile(staged);
    return Fail(reason, error);
}

// Safe when nothing is staged.
void DiscardFile(StagedFile& staged) {
    if (!staged.temp.empty()) unlink(staged.temp.c_str());
    staged.temp.clear();
}

// The one way every output file of the program is written.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& reason) {
    StagedFile staged;
    return StageFile(path, bytes, staged, reason) && CommitFile(staged, reason);
}
