// Output files written whole or not at all: a new file, a file replaced, and failures that
// must leave the old file untouched and no temporary file behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "files/file_output.h"

namespace {

namespace fs = std::filesystem;

// Checks that writing an output file either replaces its target as a whole or leaves it as it was.
// Each test works in a fresh folder of its own, so that a listing of the folder afterwards shows
// the result and would also show a temporary file left over. The one-step WriteWholeFile is tested
// first; the last three tests stage a file and then commit or discard it as separate steps, so
// that they can look or interfere in between. Failures are checked by the exact text of the reason
// as well as by the result.
class FileOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place with a unique ending and creates the folder, so
        // it needs a writable string.
        std::string pattern = ::testing::TempDir() + "pallorin_output_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Set only after mkdtemp has succeeded, so TearDown never removes a folder that this test
        // did not make.
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Path(const std::string& name) const { return folder + "/" + name; }

    // A file that cannot be opened reads as an empty string, so a match with non-empty text also
    // shows that the file exists.
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static void Put(const std::string& path, const std::string& bytes) {
        // The unnamed stream is closed at the end of this statement, so the bytes are in the file
        // before the call under test starts.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // The names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // The iterator leaves out only "." and "..", so a temporary file with a leading dot would
        // be listed too.
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename());
        // The order of a directory listing is unspecified; sorting lets the tests compare with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder;
};

TEST_F(FileOutputTest, WritesANewFileWithTheUsualPermissions) {
    std::string reason;
    ASSERT_TRUE(WriteWholeFile(Path("new.csv"), "a,b\n1,2\n", reason)) << reason;
    EXPECT_EQ(Contents(Path("new.csv")), "a,b\n1,2\n");
    // The mask can only be read by setting another one, so it is set to 0 and put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    struct stat info {};
    ASSERT_EQ(stat(Path("new.csv").c_str(), &info), 0);
    // A umask of 022, for example, must give 0666 & ~022 = 0644.
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    EXPECT_EQ(Names(), std::vector<std::string>{"new.csv"});
}

TEST_F(FileOutputTest, ReplacesAnOldFileWholeAndKeepsItsPermissions) {
    // Far longer than the new contents: three bytes written over the start of this file would
    // leave 4997 old ones behind them.
    Put(Path("run.csv"), std::string(5000, 'o'));
    // A mode that a umask of 022 would not give a new file (that is 0644), so that kept
    // permissions can be told from default ones.
    chmod(Path("run.csv").c_str(), 0640);
    std::string reason;
    ASSERT_TRUE(WriteWholeFile(Path("run.csv"), "new", reason)) << reason;
    EXPECT_EQ(Contents(Path("run.csv")), "new");
    struct stat info {};
    ASSERT_EQ(stat(Path("run.csv").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(Names(), std::vector<std::string>{"run.csv"});
}

TEST_F(FileOutputTest, AWriteCutShortByAFileSizeLimitLeavesTheOldFileAndNoTemporaryFile) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build's file system has no file size limit to cut the write short";
#endif
    Put(Path("run.csv"), "the old run\n");
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error code,
    // which the call can turn into a reason.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit goes down, since an unprivileged process may raise it again up to the
    // hard one. Of the 20000 bytes the first 8192 fit, so the failure comes after part of the data
    // is written.
    small.rlim_cur = 8192;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string reason;
    const bool written = WriteWholeFile(Path("run.csv"), std::string(20000, 'x'), reason);
    // The limit and the handler are put back before the checks, so that the test program's own
    // output is not cut short.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(reason, "File too large");
    EXPECT_EQ(Contents(Path("run.csv")), "the old run\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"run.csv"});
}

TEST_F(FileOutputTest, AMissingFolderAnEmptyPathOrANulByteGivesTheReason) {
    std::string reason;
    EXPECT_FALSE(WriteWholeFile(Path("missing/run.csv"), "x", reason));
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_FALSE(WriteWholeFile("", "x", reason));
    EXPECT_EQ(reason, "No such file or directory");
    // Read as a C string this path would end at run.csv; the empty listing below shows that no
    // file of that shorter name was made.
    EXPECT_FALSE(WriteWholeFile(Path("run.csv") + std::string(1, '\0') + "junk", "x", reason));
    EXPECT_EQ(reason, "Invalid argument");
    EXPECT_TRUE(Names().empty());
}

TEST_F(FileOutputTest, ADestinationThatIsNotARegularFileIsRefusedAtOnce) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build's file system makes no named pipes";
#endif
    // Opening a pipe for writing waits for a reader, and there is none here: a call that opened it
    // in the ordinary way would hang.
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(Path("folder").c_str(), 0700), 0);
    for (const std::string& path : {Path("fifo"), Path("folder"), std::string("/dev/null")}) {
        std::string reason;
        EXPECT_FALSE(WriteWholeFile(path, "x", reason)) << path;
        EXPECT_EQ(reason, "not a regular file") << path;
    }
    // The extra parentheses keep the macro from taking the comma inside the braces as the end of
    // its argument.
    EXPECT_EQ(Names(), (std::vector<std::string>{"fifo", "folder"}));
}

TEST_F(FileOutputTest, ALinkIsFollowedAndStaysALinkToTheNewContents) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build writes its files into the page's memory, without links";
#endif
    ASSERT_EQ(mkdir(Path("notes").c_str(), 0700), 0);
    Put(Path("notes/old.csv"), "old");
    struct Case {
        const char* link;
        const char* target;  // as the link holds it
        const char* named;   // the file that must get the contents, from the test's folder
    };
    // The order matters: chain.csv leads through the run.csv link that the first case makes, and
    // both end at the same file.
    const Case cases[] = {
        {"run.csv", "notes/old.csv", "notes/old.csv"},       // a file in another folder
        {"chain.csv", "run.csv", "notes/old.csv"},           // a link to a link
        {"dangling.csv", "notes/new.csv", "notes/new.csv"},  // a link to no file yet
        {"notes/back.csv", "../later.csv", "later.csv"},     // read from the link's folder
    };
    for (const Case& c : cases) {
        ASSERT_EQ(symlink(c.target, Path(c.link).c_str()), 0) << c.link;
        std::string reason;
        // Each case writes its link's own name, so contents left by an earlier case cannot pass
        // for those of a later one.
        ASSERT_TRUE(WriteWholeFile(Path(c.link), c.link, reason)) << c.link << ": " << reason;
        // A rename onto the link's own path would have put a regular file in its place.
        EXPECT_TRUE(fs::is_symlink(Path(c.link))) << c.link;
        EXPECT_EQ(Contents(Path(c.named)), c.link);
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"chain.csv", "dangling.csv", "later.csv", "notes",
                                                 "run.csv"}));
    std::vector<std::string> inNotes;
    for (const auto& entry : fs::directory_iterator(Path("notes")))
        inNotes.push_back(entry.path().filename());
    std::sort(inNotes.begin(), inNotes.end());
    EXPECT_EQ(inNotes, (std::vector<std::string>{"back.csv", "new.csv", "old.csv"}));
}

TEST_F(FileOutputTest, ALinkToAnythingButARegularFileOrALoopOfLinksIsRefused) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build has neither links nor devices";
#endif
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("fifo", Path("to-fifo").c_str()), 0);
    ASSERT_EQ(symlink("/dev/null", Path("to-null").c_str()), 0);
    ASSERT_EQ(symlink(".", Path("to-folder").c_str()), 0);
    // A link may be made before its target exists, which is how the two can point at each other.
    ASSERT_EQ(symlink("loop-b", Path("loop-a").c_str()), 0);
    ASSERT_EQ(symlink("loop-a", Path("loop-b").c_str()), 0);
    // /dev/stdout and /dev/stderr lead through /proc to whatever the streams are: a pipe, a
    // terminal, or a file that the stream keeps open.
    const std::pair<std::string, std::string> cases[] = {
        {Path("to-fifo"), "not a regular file"},
        {Path("to-null"), "not a regular file"},
        {Path("to-folder"), "not a regular file"},
        {"/dev/stdout", "not a regular file"},
        {"/dev/stderr", "not a regular file"},
        {"/proc/self/fd/1", "not a regular file"},
        {Path("loop-a"), "Too many levels of symbolic links"},
    };
    for (const auto& [path, wanted] : cases) {
        std::string reason;
        EXPECT_FALSE(WriteWholeFile(path, "x", reason)) << path;
        EXPECT_EQ(reason, wanted) << path;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"fifo", "loop-a", "loop-b", "to-fifo", "to-folder",
                                                 "to-null"}));
}

TEST_F(FileOutputTest, AReplacedFileLosesItsSetuidSetgidAndStickyBits) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build's file system keeps no such bits";
#endif
    Put(Path("tool"), "old");
    ASSERT_EQ(chmod(Path("tool").c_str(), 07755), 0);
    std::string reason;
    ASSERT_TRUE(WriteWholeFile(Path("tool"), "new", reason)) << reason;
    struct stat info {};
    ASSERT_EQ(stat(Path("tool").c_str(), &info), 0);
    // The mask 07777 takes in the three special bits, which 0777 would hide: 07755 must have
    // become 0755.
    EXPECT_EQ(info.st_mode & 07777, 0755u);
}

// Run in a child process as the user nobody when the test runs as root, who may write any
// file; the file and its folder belong to whoever writes.
TEST_F(FileOutputTest, AFileTheUserMayNotWriteIsRefusedAndKept) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build has one user, who may write every file";
#endif
    Put(Path("ro.csv"), "kept");
    ASSERT_EQ(chmod(Path("ro.csv").c_str(), 0444), 0);
    // Giving up root cannot be undone, so it happens in a child, which reports back by its exit
    // status alone.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const uid_t nobody = 65534;
        // The order is needed: only root may give files away, and after setuid the right to change
        // the group is gone. Without root the condition stops at its first part and the child
        // writes as the current user.
        if (geteuid() == 0 && (chown(folder.c_str(), nobody, nobody) != 0 ||
                               chown(Path("ro.csv").c_str(), nobody, nobody) != 0 ||
                               setgid(nobody) != 0 || setuid(nobody) != 0))
            _exit(3);
        std::string reason;
        const bool written = WriteWholeFile(Path("ro.csv"), "new", reason);
        // _exit ends the child without running exit handlers or flushing the output buffers it
        // shares in copy with the parent.
        _exit(written ? 1 : reason == "Permission denied" ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written, 2: another reason, 3: no user nobody";
    EXPECT_EQ(Contents(Path("ro.csv")), "kept");
    EXPECT_EQ(Names(), std::vector<std::string>{"ro.csv"});
}

TEST_F(FileOutputTest, AFolderMovedBeforeTheCommitStillGetsTheFileAndNoTemporaryOne) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build's file system looks an open folder up again by its name";
#endif
    ASSERT_EQ(mkdir(Path("d").c_str(), 0700), 0);
    StagedFile staged;
    std::string reason;
    ASSERT_TRUE(StageFile(Path("d/x.csv"), "rows", staged, reason)) << reason;
    // From here on the path that was staged no longer exists, so a commit that looked the folder
    // up by name would fail.
    ASSERT_EQ(rename(Path("d").c_str(), Path("moved").c_str()), 0);
    ASSERT_TRUE(CommitFile(staged, reason)) << reason;
    EXPECT_EQ(Contents(Path("moved/x.csv")), "rows");
    EXPECT_EQ(Names(), std::vector<std::string>{"moved"});
    // One entry is x.csv itself; a leftover temporary file would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(Path("moved")), fs::directory_iterator()), 1);
}

TEST_F(FileOutputTest, ANewFileNeverTakesANameThatALinkHas) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build writes its files into the page's memory, without links";
#endif
    // The link's target does not exist, so a check that follows links would take the name for
    // free.
    ASSERT_EQ(symlink("elsewhere.png", Path("pallorin-001.png").c_str()), 0);
    StagedFile staged;
    std::string reason;
    ASSERT_TRUE(StageFile(Path("pallorin-001.png"), "picture", staged, reason)) << reason;
    EXPECT_FALSE(CommitNewFile(staged, reason));
    EXPECT_EQ(reason, "File exists");
    // staged is still in scope and was not discarded, so the failed commit itself must have
    // removed the temporary file.
    EXPECT_EQ(Names(), std::vector<std::string>{"pallorin-001.png"});
}

TEST_F(FileOutputTest, ADiscardedFileLeavesNothing) {
    StagedFile staged;
    std::string reason;
    ASSERT_TRUE(StageFile(Path("later.png"), "bytes", staged, reason)) << reason;
    // The staged bytes already wait in the folder as one entry, which the discard then has to
    // remove.
    EXPECT_EQ(Names().size(), 1u);
    DiscardFile(staged);
    // A second discard of the same file must do no harm.
    DiscardFile(staged);
    EXPECT_TRUE(Names().empty());
}

}  // namespace
