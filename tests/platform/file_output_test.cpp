// Output files written whole or not at all: a new file, a file replaced, and failures that
// must leave the old file untouched and no temporary file behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/file_output.h"

namespace {

namespace fs = std::filesystem;

class FileOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "pallorin_output_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Path(const std::string& name) const { return folder + "/" + name; }

    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // The names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder;
};

TEST_F(FileOutputTest, WritesANewFileWithTheUsualPermissions) {
    std::string reason;
    ASSERT_TRUE(WriteWholeFile(Path("new.csv"), "a,b\n1,2\n", reason)) << reason;
    EXPECT_EQ(Contents(Path("new.csv")), "a,b\n1,2\n");
    const mode_t mask = umask(0);
    umask(mask);
    struct stat info {};
    ASSERT_EQ(stat(Path("new.csv").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    EXPECT_EQ(Names(), std::vector<std::string>{"new.csv"});
}

TEST_F(FileOutputTest, ReplacesAnOldFileWholeAndKeepsItsPermissions) {
    Put(Path("run.csv"), std::string(5000, 'o'));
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
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 8192;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string reason;
    const bool written = WriteWholeFile(Path("run.csv"), std::string(20000, 'x'), reason);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(reason, "File too large");
    EXPECT_EQ(Contents(Path("run.csv")), "the old run\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"run.csv"});
}

TEST_F(FileOutputTest, AMissingFolderOrAnEmptyPathGivesTheReason) {
    std::string reason;
    EXPECT_FALSE(WriteWholeFile(Path("missing/run.csv"), "x", reason));
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_FALSE(WriteWholeFile("", "x", reason));
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_TRUE(Names().empty());
}

TEST_F(FileOutputTest, ADestinationThatIsNotARegularFileIsRefusedAtOnce) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build's file system makes no named pipes";
#endif
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(Path("folder").c_str(), 0700), 0);
    for (const std::string& path : {Path("fifo"), Path("folder"), std::string("/dev/null")}) {
        std::string reason;
        EXPECT_FALSE(WriteWholeFile(path, "x", reason)) << path;
        EXPECT_EQ(reason, "not a regular file") << path;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"fifo", "folder"}));
}

TEST_F(FileOutputTest, ADiscardedFileLeavesNothing) {
    StagedFile staged;
    std::string reason;
    ASSERT_TRUE(StageFile(Path("later.png"), "bytes", staged, reason)) << reason;
    EXPECT_EQ(Names().size(), 1u);
    DiscardFile(staged);
    DiscardFile(staged);
    EXPECT_TRUE(Names().empty());
}

}  // namespace
