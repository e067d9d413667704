// file_output.cpp - output files written whole or not at all, through a temporary file in
// the destination's folder (the same file system, so the rename that puts it in place is
// atomic). The folder is opened once and every step is taken relative to it.
#include "files/file_output.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#if !defined(__EMSCRIPTEN__)
#include <sys/vfs.h>
#endif

//------------------------------------------------------------------------------------
// Constants
//------------------------------------------------------------------------------------
namespace {

#if defined(__EMSCRIPTEN__)
// The web build's C library starts with a umask of 0777, so that every file made would have
// no permission at all, and its file system keeps to them; the usual 022 instead, set before
// the program makes any file.
constexpr mode_t WebUmask = 022;
[[maybe_unused]] const mode_t webStartUmask = umask(WebUmask);
// Its file system knows no O_PATH: the folder is opened for reading. It does not take the
// umask off a new file's permissions either.
constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
constexpr mode_t NewFileMode = 0666 & ~WebUmask;
#else
// O_PATH: a folder the user may write into but not list takes the file as well.
constexpr int FolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
constexpr mode_t NewFileMode = 0666;         // less the umask, which the system takes off
#endif

constexpr int MaxLinks = 40;        // links followed before ELOOP, as the system's lookup
constexpr int TempNameTries = 100;  // fresh names tried before giving up with EEXIST
constexpr char TempPrefix[] = ".staged-";

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// The system's text for an error number; always false, for `return Fail(...)`.
bool Fail(std::string& reason, int error) {
    reason = std::strerror(error);
    return false;
}

// Removes the temporary file, if any, and closes the folder; then Fail, with errno the error.
bool Abandon(StagedFile& staged, std::string& reason, int error) {
    DiscardFile(staged);
    errno = error;
    return Fail(reason, error);
}

// Splits path into its folder ("." for a bare name) and the name in it; a path that ends in
// '/' names the folder itself, which is then refused as not a regular file.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
    const size_t slash = path.find_last_of('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) name = ".";
}

// Moves staged.folder to folder, read relative to the folder it is in now.
bool EnterFolder(StagedFile& staged, const std::string& folder) {
    if (folder == ".") return true;
    const int next = openat(staged.folder, folder.c_str(), FolderFlags);
    if (next < 0) return false;
    close(staged.folder);
    staged.folder = next;
    return true;
}

// True for a folder of /proc: its links (/dev/stdout leads to /proc/self/fd/1) name open
// files, pipes and terminals, never a file to put a new one beside.
bool InProc(int folder) {
#if defined(__EMSCRIPTEN__)
    (void)folder;
    return false;
#else
    constexpr long ProcSuperMagic = 0x9fa0;  // the file system type of /proc
    struct statfs system {};
    return fstatfs(folder, &system) == 0 && system.f_type == ProcSuperMagic;
#endif
}

// Opens the destination's folder and follows links at its name, each read relative to the
// folder it lies in, up to a name that is no link. info is the file found there, or all zero
// when there is none (a new file, also the one a dangling link names). A link that leads to
// anything but a regular file is refused as it stands.
bool FindDestination(const std::string& path, StagedFile& staged, struct stat& info,
                     std::string& reason) {
    std::string folder;
    SplitPath(path, folder, staged.name);
    staged.folder = openat(AT_FDCWD, folder.c_str(), FolderFlags);
    if (staged.folder < 0) return Fail(reason, errno);
    for (int links = 0;; ++links) {
        if (fstatat(staged.folder, staged.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            info = {};
            return errno == ENOENT || Fail(reason, errno);
        }
        staged.taken = true;
        if (!S_ISLNK(info.st_mode)) return true;
        if (links == MaxLinks) return Fail(reason, ELOOP);
        struct stat target {};
        const bool named = fstatat(staged.folder, staged.name.c_str(), &target, 0) == 0;
        if ((named && !S_ISREG(target.st_mode)) || InProc(staged.folder)) {
            reason = "not a regular file";
            return false;
        }
        char buffer[PATH_MAX];
        const ssize_t n = readlinkat(staged.folder, staged.name.c_str(), buffer, sizeof buffer);
        if (n < 0) return Fail(reason, errno);
        if (n == static_cast<ssize_t>(sizeof buffer)) return Fail(reason, ENAMETOOLONG);
        SplitPath(std::string(buffer, static_cast<size_t>(n)), folder, staged.name);
        if (!EnterFolder(staged, folder)) return Fail(reason, errno);
    }
}

// A file that exists must be a regular one that the user may write, as opening it for
// writing would require.
bool MayReplace(const StagedFile& staged, const struct stat& info, std::string& reason) {
    if (info.st_mode == 0) return true;
    if (!S_ISREG(info.st_mode)) {
        reason = "not a regular file";
        return false;
    }
    return faccessat(staged.folder, staged.name.c_str(), W_OK, AT_EACCESS) == 0 ||
           Fail(reason, errno);
}

// splitmix64's step: successive seeds give unrelated names.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15u;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return x ^ (x >> 31);
}

// ".staged-" and six letters or digits: fixed in length, so a destination name near the
// system's limit still gets one.
std::string TempName(uint64_t seed) {
    static const char symbols[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = TempPrefix;
    for (int i = 0; i < 6; ++i, seed /= 62) name += symbols[seed % 62];
    return name;
}

// Makes the temporary file under a fresh name, with 0666 less the umask as any new file; the
// clock and an address (which differs between processes) seed the names, and O_EXCL makes
// a name taken meanwhile only a reason to try the next. The descriptor, or -1 with errno.
int CreateTemp(StagedFile& staged) {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    uint64_t seed =
        (static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec)) ^
        reinterpret_cast<uintptr_t>(&now);
    for (int tries = 0; tries < TempNameTries; ++tries) {
        seed = Mix(seed);
        staged.temp = TempName(seed);
        const int fd = openat(staged.folder, staged.temp.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    staged.temp.clear();
    return -1;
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
// A destination that exists and is not a regular file is refused before any file is made or
// opened (opening a FIFO with no reader would wait for ever). A replaced file's permissions pass to
// the new one, without setuid, setgid and sticky bits, which were given to that file's old
// contents. Only a file that replaces contents is flushed to the disk: that is what a crash
// of the system could otherwise lose (the rule of GLib's g_file_set_contents).
bool StageFile(const std::string& path, const std::string& bytes, StagedFile& staged,
               std::string& reason) {
    staged = StagedFile{};
    if (path.empty()) return Fail(reason, ENOENT);
    // The system would take the name only up to the byte, and write another file.
    if (path.find('\0') != std::string::npos) return Fail(reason, EINVAL);
    struct stat info {};
    if (!FindDestination(path, staged, info, reason) || !MayReplace(staged, info, reason)) {
        DiscardFile(staged);
        return false;
    }
    const int fd = CreateTemp(staged);
    if (fd < 0) return Abandon(staged, reason, errno);
    const bool replaces = info.st_size > 0;
    const bool written = (info.st_mode == 0 || fchmod(fd, info.st_mode & 0777) == 0) &&
                         WriteAll(fd, bytes) && (!replaces || SyncFile(fd));
    const int error = errno;
    if (close(fd) != 0 || !written) return Abandon(staged, reason, written ? errno : error);
    staged.path = path;
    return true;
}

// renameat() replaces the destination in one step; a failed one leaves it as it was.
bool CommitFile(StagedFile& staged, std::string& reason) {
    if (renameat(staged.folder, staged.temp.c_str(), staged.folder, staged.name.c_str()) != 0)
        return Abandon(staged, reason, errno);
    staged.temp.clear();
    DiscardFile(staged);
    return true;
}

// A name that something had at the staging is taken, even if it is a link to nothing.
// renameat2's RENAME_NOREPLACE checks and renames in one step; a file system without it
// gets a hard link, which fails as well when the name is taken, and so does a C library
// without renameat2 (the web build's, which saves as the browser's downloads instead).
bool CommitNewFile(StagedFile& staged, std::string& reason) {
    int done = -1;
    errno = EEXIST;
    if (!staged.taken) {
#if defined(RENAME_NOREPLACE)
        done = renameat2(staged.folder, staged.temp.c_str(), staged.folder, staged.name.c_str(),
                         RENAME_NOREPLACE);
#else
        errno = EINVAL;
#endif
        if (done != 0 && (errno == EINVAL || errno == ENOSYS)) {
            done =
                linkat(staged.folder, staged.temp.c_str(), staged.folder, staged.name.c_str(), 0);
            if (done == 0) unlinkat(staged.folder, staged.temp.c_str(), 0);
        }
    }
    if (done != 0) return Abandon(staged, reason, errno);
    staged.temp.clear();
    DiscardFile(staged);
    return true;
}

// Safe when nothing is staged.
void DiscardFile(StagedFile& staged) {
    if (!staged.temp.empty()) unlinkat(staged.folder, staged.temp.c_str(), 0);
    staged.temp.clear();
    if (staged.folder >= 0) close(staged.folder);
    staged.folder = -1;
}

// The one way every output file of the program is written.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& reason) {
    StagedFile staged;
    return StageFile(path, bytes, staged, reason) && CommitFile(staged, reason);
}
