// The remembered window size: round trip, and files that must be ignored rather than trusted.
#include "platform/sdl/WindowSizeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder of its own under the temporary directory and removes it
// afterwards, so no saved size leaks from one test into another.
class WindowSizeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("voltmere_window_size_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path File() const { return dir_ / "window.txt"; }
    // The unnamed stream closes at the end of the statement, so the text is on disk before Load
    // runs. Opening it also empties the file, so each write replaces the last.
    void Write(const std::string& text) const { std::ofstream(File()) << text; }
    fs::path dir_;
};

TEST_F(WindowSizeFileTest, SavedSizeComesBack) {
    sdl::WindowSizeFile file(File());
    ASSERT_TRUE(file.Save({720, 1280}));
    const auto loaded = file.Load();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width, 720);
    EXPECT_EQ(loaded->height, 1280);
    // No temporary file may remain beside the saved one.
    EXPECT_FALSE(fs::exists(dir_ / "window.txt.tmp"));
}

TEST_F(WindowSizeFileTest, MissingFileGivesNothing) { EXPECT_FALSE(sdl::WindowSizeFile(File()).Load().has_value()); }

TEST_F(WindowSizeFileTest, BadContentsAreIgnored) {
    // The first four have the wrong count or kind of values; the last three are two whole numbers
    // each, refused for size or sign.
    for (const char* text : {"", "540", "abc def", "540 960 12", "100 960", "540 99999", "-540 960"}) {
        Write(text);
        EXPECT_FALSE(sdl::WindowSizeFile(File()).Load().has_value()) << "contents: \"" << text << "\"";
    }
}

}  // namespace
