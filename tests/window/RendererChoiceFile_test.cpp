// The remembered renderer choice: kept for a while, then tested again; bad files are not trusted;
// a first start tests OpenGL in another process, and a start that found no accelerated renderer
// remembers it too.
#include "platform/sdl/RendererChoiceFile.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/Window.h"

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

TEST_F(RendererChoiceFileTest, HardwareIsKnownTheSameWayAndIsNotSoftware) {
    constexpr long kDay = 20811;
    ASSERT_TRUE(File().RememberHardware(kDay));
    EXPECT_TRUE(File().HardwareKnown(kDay + sdl::RendererChoiceFile::kDays));
    EXPECT_FALSE(File().HardwareKnown(kDay + sdl::RendererChoiceFile::kDays + 1));
    EXPECT_FALSE(File().SoftwareKnown(kDay));
    ASSERT_TRUE(File().RememberSoftware(kDay));
    EXPECT_FALSE(File().HardwareKnown(kDay));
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

// The OpenGL libraries a process has mapped, by name.
int OpenGlLibrariesMapped() {
    std::ifstream maps("/proc/self/maps");
    int n = 0;
    for (std::string line; std::getline(maps, line);) {
        for (const char* name : {"libGL", "libEGL", "swrast", "gallium", "libLLVM"}) n += line.find(name) != std::string::npos;
    }
    return n;
}

// Opens a window on SDL's video driver `driver` with this test's renderer file, and closes it.
void OpenOnce(const char* driver, const fs::path& rendererFile) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    const std::string kept = before ? before : "";
    setenv("SDL_VIDEODRIVER", driver, 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    sdl::WindowOptions options;
    options.rendererFile = rendererFile;
    std::string error;
    std::unique_ptr<sdl::Window> window = sdl::Window::Open(options, error);
    EXPECT_NE(window, nullptr) << error;
    window.reset();
    if (before) {
        setenv("SDL_VIDEODRIVER", kept.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
}

long Today() {
    using Days = std::chrono::duration<long, std::ratio<86400>>;
    return std::chrono::duration_cast<Days>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A first start tests OpenGL in a process of its own: the game's never loads the libraries
// for a renderer it does not use, and later starts go by the answer.
TEST_F(RendererChoiceFileTest, AFirstStartTestsOpenGlApartAndKeepsNoneOfIt) {
    if (OpenGlLibrariesMapped() > 0) GTEST_SKIP() << "an earlier test of this process loaded OpenGL";
    OpenOnce("offscreen", dir_ / "renderer.txt");
    if (!File().SoftwareKnown(Today())) GTEST_SKIP() << "OpenGL draws in hardware here";
    EXPECT_EQ(OpenGlLibrariesMapped(), 0);
}

// A display with no accelerated renderer (here SDL's window-less video driver) is found out once:
// looking for one loads the OpenGL libraries, so later starts go straight to software.
TEST_F(RendererChoiceFileTest, AStartThatFindsNoAcceleratedRendererRemembersSoftware) {
    OpenOnce("dummy", dir_ / "renderer.txt");
    EXPECT_TRUE(File().SoftwareKnown(Today()));
}

}  // namespace
