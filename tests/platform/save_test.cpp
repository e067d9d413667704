// The program's saves: the next free number after their prefix, never a file replaced, in
// the save folder of the settings.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/save.h"
#include "platform.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs numbered saves against a real folder and checks the names they return, the bytes on disk
// and the error texts. Every test starts from a reset platform and an empty folder of its own;
// results are read back through Contents and Names. The folder listing matters as much as the
// returned name, because it also shows a temporary file left behind or a file that should not have
// been made. Tests that write into the folder skip themselves in the web build.
class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlatform();
        // The counter is shared by the tests of one process and rises before use, giving saves_1,
        // then saves_2, so no test meets the files of an earlier one.
        folder = PrivateTempPath("saves_" + std::to_string(++count));
        fs::create_directories(folder);
    }
    // Runs even after a failed ASSERT, which leaves only the test body, so the folder goes when a
    // test stops halfway.
    void TearDown() override {
        fs::remove_all(folder);
        ResetPlatform();
    }

    // A file that cannot be opened reads as an empty string, so comparing with non-empty text also
    // proves that the file exists.
    std::string Contents(const std::string& name) const {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Put(const std::string& name, const std::string& bytes) const {
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before the caller goes on.
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename());
        // A directory iterator gives its entries in no fixed order; sorting lets tests compare
        // with a written list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The name of the save's first file in the folder, which its name gives in front.
    std::string Save(const std::vector<SavedFile>& files) {
        std::string name, reason;
        // EXPECT and not ASSERT, since an ASSERT returns without a value and compiles only in a
        // function returning void.
        EXPECT_TRUE(SaveNumbered(folder, "pic-", files, name, reason)) << reason;
        EXPECT_EQ(name.substr(0, folder.size() + 1), folder + "/");
        return name.substr(folder.size() + 1);
    }

    static inline int count = 0;
    std::string folder;
};

TEST_F(SaveTest, EachSaveTakesTheNextFreeNumberAndNeverReplacesAFile) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build saves as the browser's downloads, never into a folder";
#endif
    const std::vector<SavedFile> picture = {{".png", "picture"}};
    EXPECT_EQ(Save(picture), "pic-001.png");
    EXPECT_EQ(Save(picture), "pic-002.png");
    Put("pic-003.png", "someone else's");
    Put("pic-005.png", "someone else's too");
    // The files put at 003 and 005 leave a gap: this save fills 004, and the next one steps over
    // 005 to 006.
    EXPECT_EQ(Save(picture), "pic-004.png");
    EXPECT_EQ(Save(picture), "pic-006.png");
    EXPECT_EQ(Contents("pic-003.png"), "someone else's");
    EXPECT_EQ(Contents("pic-005.png"), "someone else's too");
    EXPECT_EQ(Contents("pic-006.png"), "picture");
    // Four saves and two files put by hand make six; a seventh name would be a leftover.
    EXPECT_EQ(Names().size(), 6u) << "no temporary file stays";
}

// A number is one save's: a picture and then the data take 001 and 002, not both 001, and a
// file of any extension under a number takes it; names of other forms take none.
TEST_F(SaveTest, EachSaveTakesTheFirstNumberThatNoFileTakes) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build saves as the browser's downloads, never into a folder";
#endif
    const std::vector<SavedFile> picture = {{".png", "picture"}};
    const std::vector<SavedFile> run = {{".csv", "i,t\n"}, {".txt", "m = 1 kg\n"}};
    EXPECT_EQ(Save(picture), "pic-001.png");
    // Both files of the run share number 002, and the name returned is that of the first in the
    // list, the .csv.
    EXPECT_EQ(Save(run), "pic-002.csv");
    EXPECT_EQ(Contents("pic-002.csv"), "i,t\n");
    EXPECT_EQ(Contents("pic-002.txt"), "m = 1 kg\n");
    Put("pic-003.notes", "a note");
    // One digit, four digits below 1000, no extension, a letter after the digits, and no digits at
    // all: none of these takes number 4, so the next save still gets pic-004.
    for (const char* other : {"pic-4.png", "pic-0004.png", "pic-004", "pic-004x.png", "pic-.png"})
        Put(other, "not a save's");
    EXPECT_EQ(Save(run), "pic-004.csv");
    EXPECT_EQ(Save(picture), "pic-005.png");
    EXPECT_EQ(Contents("pic-003.notes"), "a note");
}

// The folder stands in front of the name as the user gave it, without a slash at its end.
TEST_F(SaveTest, TheNameOfASaveNamesItsFolder) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build saves as the browser's downloads, never into a folder";
#endif
    std::string name, reason;
    ASSERT_TRUE(SaveNumbered(folder + "//", "pic-", {{".png", "x"}}, name, reason)) << reason;
    EXPECT_EQ(name, folder + "/pic-001.png");
}

// Four processes save at once, pictures and pairs of files, as two windows of the program
// saving into one folder would; a number taken by another one sends a save to the next.
TEST_F(SaveTest, ProgramsSavingIntoOneFolderAtOnceEachSaveEveryTime) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build saves as the browser's downloads, never into a folder";
#endif
    constexpr int Programs = 4, Saves = 25;
    std::vector<pid_t> children;
    for (int p = 0; p < Programs; ++p) {
        // Each child works on its own copy of the memory but on the same folder, so the saves can
        // meet only in the file system.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failed = 0;
            for (int i = 0; i < Saves; ++i) {
                std::string name, reason;
                const std::vector<SavedFile> files =
                    p % 2 ? std::vector<SavedFile>{{".png", "picture"}}
                          : std::vector<SavedFile>{{".csv", "i,t\n"}, {".txt", "m = 1 kg\n"}};
                // Failures are counted, since an EXPECT failing in a child would not reach the
                // parent's test result. The count is at most 25, which fits an exit status.
                failed += !SaveNumbered(folder, "pic-", files, name, reason);
            }
            // _exit leaves without returning to the test framework; a plain return would run
            // TearDown in the child and delete the folder while the others still save.
            _exit(failed);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        // All children must have ended before the folder is listed, or the count below would be
        // taken too early.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << WEXITSTATUS(status) << " saves failed in one program";
    }
    const std::vector<std::string> names = Names();
    // Two programs save 25 pictures and two save 25 pairs: 2 * 25 * (1 + 2) = 150 files. A save
    // that replaced another's file would lower the count.
    EXPECT_EQ(names.size(), static_cast<size_t>(Programs / 2 * Saves * 3)) << "one file a save";
    for (const std::string& n : names) EXPECT_EQ(n.rfind("pic-", 0), 0u) << n << " stays";
}

TEST_F(SaveTest, AFolderThatCannotTakeTheFilesGivesTheReasonAndLeavesNothing) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build saves as the browser's downloads, never into a folder";
#endif
    std::string name, reason;
    EXPECT_FALSE(SaveNumbered(folder + "/missing", "pic-", {{".png", "x"}}, name, reason));
    EXPECT_EQ(reason, "No such file or directory");
    Put("not-a-folder", "x");
    EXPECT_FALSE(SaveNumbered(folder + "/not-a-folder", "pic-", {{".png", "x"}}, name, reason));
    EXPECT_EQ(reason, "Not a directory");
    // The listing also shows that the first call did not create the missing folder.
    EXPECT_EQ(Names(), std::vector<std::string>{"not-a-folder"});
}

TEST_F(SaveTest, OutsideThePageTheSavesGoIntoTheSettingsSaveFolder) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build saves as the browser's downloads, never into a folder";
#endif
    PlatformSettings settings;
    settings.headless = true;
    settings.saveDir = folder;
    std::string name, reason;
    ASSERT_TRUE(PlatformStart(settings, reason)) << reason;
    EXPECT_TRUE(
        SaveNumberedFiles("pic-", {{".csv", "i,t\n"}, {".txt", "m = 1 kg\n"}}, name, reason))
        << reason;
    EXPECT_EQ(name, folder + "/pic-001.csv");
    EXPECT_EQ(Names(), (std::vector<std::string>{"pic-001.csv", "pic-001.txt"}));
    // An empty list is refused with a reason of its own.
    EXPECT_FALSE(SaveNumberedFiles("pic-", {}, name, reason));
    EXPECT_EQ(reason, "there is nothing to save");
    PlatformStop();
}

// The check of --save-dir at start-up; the trial file leaves nothing behind.
TEST_F(SaveTest, ASaveFolderThatCannotTakeTheSavesIsNamedWithItsReason) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build saves as the browser's downloads, never into a folder";
#endif
    Put("a-file", "x");
    struct Case {
        std::string folder;
        std::string problem;
    } cases[] = {
        {"", ""},
        {folder, ""},
        {folder + "/missing", "no such folder"},
        {folder + "/a-file/below", "no such folder"},
        {folder + "/a-file", "not a folder"},
        {"/proc/self", "cannot be written ("},
    };
    for (const Case& c : cases) {
        const std::string problem = SaveFolderProblem(c.folder);
        // Only the start is compared, because the text after the bracket comes from the system. An
        // expected empty problem would match anything here, so the next check asks for emptiness
        // on both sides.
        EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem) << c.folder << ": " << problem;
        EXPECT_EQ(problem.empty(), c.problem.empty()) << c.folder << ": " << problem;
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"a-file"});
}

TEST_F(SaveTest, NumbersPastNineHundredAndNinetyNineTakeFourDigits) {
    EXPECT_EQ(NumberedStem("pic-", 7), "pic-007");
    // The padding to three digits is a minimum width, so the largest number keeps all four.
    EXPECT_EQ(NumberedStem("pic-", MaxSaveNumber), "pic-9999");
}

}  // namespace
