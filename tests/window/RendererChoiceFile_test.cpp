// The remembered renderer choice: kept for a while, then tested again; bad files are not trusted.
#include "platform/sdl/RendererChoiceFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, named after the random seed and the test, and removes it
// afterwards.
class RendererChoiceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("voltmere_renderer_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Builds a new object for each call, so an answer has to come from the file and not from what
    // an earlier object remembered.
    sdl::RendererChoiceFile File() const { return sdl::RendererChoiceFile(dir_ / "renderer.txt"); }
    fs::path dir_;
};

TEST_F(RendererChoiceFileTest, SoftwareIsKnownForAWhileThenTestedAgain) {
    constexpr long kDay = 20811;
    EXPECT_FALSE(File().SoftwareKnown(kDay));  // nothing remembered yet
    ASSERT_TRUE(File().RememberSoftware(kDay));
    EXPECT_TRUE(File().SoftwareKnown(kDay));
    // The limit is inclusive: the choice still holds exactly kDays later and lapses the day after.
    EXPECT_TRUE(File().SoftwareKnown(kDay + sdl::RendererChoiceFile::kDays));
    EXPECT_FALSE(File().SoftwareKnown(kDay + sdl::RendererChoiceFile::kDays + 1));
    EXPECT_FALSE(File().SoftwareKnown(kDay - 1));  // written "tomorrow": the clock moved back
    File().Forget();
    EXPECT_FALSE(File().SoftwareKnown(kDay));
    EXPECT_FALSE(fs::exists(dir_ / "renderer.txt.tmp"));
}

TEST_F(RendererChoiceFileTest, BadContentsAreIgnored) {
    // The day asked about below is 20811 too, so in the last text only the trailing x stands in
    // the way of a match.
    for (const char* text : {"", "software", "opengl 20811", "software day", "software 20811 x"}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is read back.
        std::ofstream(dir_ / "renderer.txt") << text;
        EXPECT_FALSE(File().SoftwareKnown(20811)) << "contents: \"" << text << "\"";
    }
}

}  // namespace
