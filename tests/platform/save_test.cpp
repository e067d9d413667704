// The save keys' files: the next free pallorin-NNN, never a file replaced, the picture's and
// the run's bytes those of the script's shot and csv.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/save.h"
#include "platform.h"
#include "support/temp_dir.h"
#include "tests/platform/surface_fixture.h"

namespace {

namespace fs = std::filesystem;

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlatform();
        folder = PrivateTempPath("saves_" + std::to_string(++count));
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::remove_all(folder);
        ResetPlatform();
    }

    std::string Contents(const std::string& name) const {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Save(const std::vector<SavedFile>& files) {
        std::string name, reason;
        EXPECT_TRUE(SaveNumbered(folder, files, name, reason)) << reason;
        return name;
    }

    static inline int count = 0;
    std::string folder;
};

TEST_F(SaveTest, EachSaveTakesTheNextFreeNumberAndNeverReplacesAFile) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build saves as the browser's downloads, never into a folder";
#endif
    const std::vector<SavedFile> picture = {{".png", "picture"}};
    EXPECT_EQ(Save(picture), "pallorin-001.png");
    EXPECT_EQ(Save(picture), "pallorin-002.png");
    Put("pallorin-003.png", "someone else's");
    Put("pallorin-005.png", "someone else's too");
    EXPECT_EQ(Save(picture), "pallorin-004.png");
    EXPECT_EQ(Save(picture), "pallorin-006.png");
    EXPECT_EQ(Contents("pallorin-003.png"), "someone else's");
    EXPECT_EQ(Contents("pallorin-005.png"), "someone else's too");
    EXPECT_EQ(Contents("pallorin-006.png"), "picture");
    EXPECT_EQ(Names().size(), 6u) << "no temporary file stays";
}

TEST_F(SaveTest, FilesSavedTogetherShareANumberFreeForAllOfThem) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build saves as the browser's downloads, never into a folder";
#endif
    const std::vector<SavedFile> run = {{".csv", "i,t\n"}, {".txt", "m = 1 kg\n"}};
    Put("pallorin-001.txt", "a note");
    Put("pallorin-002.png", "a picture");
    EXPECT_EQ(Save(run), "pallorin-002.csv");
    EXPECT_EQ(Contents("pallorin-002.csv"), "i,t\n");
    EXPECT_EQ(Contents("pallorin-002.txt"), "m = 1 kg\n");
    EXPECT_EQ(Contents("pallorin-001.txt"), "a note");
    EXPECT_EQ(Names(), (std::vector<std::string>{"pallorin-001.txt", "pallorin-002.csv",
                                                 "pallorin-002.png", "pallorin-002.txt"}));
}

TEST_F(SaveTest, AFolderThatCannotTakeTheFilesGivesTheReasonAndLeavesNothing) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build saves as the browser's downloads, never into a folder";
#endif
    std::string name, reason;
    EXPECT_FALSE(SaveNumbered(folder + "/missing", {{".png", "x"}}, name, reason));
    EXPECT_EQ(reason, "No such file or directory");
    Put("not-a-folder", "x");
    EXPECT_FALSE(SaveNumbered(folder + "/not-a-folder", {{".png", "x"}}, name, reason));
    EXPECT_EQ(reason, "Not a directory");
    EXPECT_EQ(Names(), std::vector<std::string>{"not-a-folder"});
}

TEST_F(SaveTest, ThePictureIsTheShotsPngAndTheRunTheProgramsTexts) {
    OpenOn("vga");
    SetDrawColour(12);
    DrawLine(0, 0, 100, 50);
    std::vector<SavedFile> files;
    std::string reason, shot;
    ASSERT_TRUE(PictureFiles(files, reason)) << reason;
    ASSERT_TRUE(ScreenPngBytes(shot));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension, ".png");
    EXPECT_EQ(files[0].bytes, shot);

    EXPECT_FALSE(RunDataFiles(files, reason));
    EXPECT_EQ(reason, "there is no run to save");
    SetRunExport(
        {[] { return std::string("i,t\n1,0\n"); }, [] { return std::string("m = 1 kg\n"); }});
    ASSERT_TRUE(RunDataFiles(files, reason)) << reason;
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].extension, ".csv");
    EXPECT_EQ(files[0].bytes, "i,t\n1,0\n");
    EXPECT_EQ(files[1].extension, ".txt");
    EXPECT_EQ(files[1].bytes, "m = 1 kg\n");
    RestoreTextMode();
}

}  // namespace
