// Choosing and creating the data folder.
#include "platform/os/DataFolder.h"

#include <gtest/gtest.h>

#include "os/TestSupport.h"

namespace {

using testsupport::ScopedEnv;
using testsupport::TempFolder;

// Pins down which folder is picked for game data and when it comes into being. The fixture gives
// each test a fresh scratch folder, and the tests point HOME and XDG_DATA_HOME into it before
// asking, because the answer depends on the environment at the moment of the call.
struct DataFolder : ::testing::Test {
    TempFolder temp;
};

TEST_F(DataFolder, ChoosesOverrideThenXdgThenHome) {
    ScopedEnv home("HOME", (temp / "home").c_str());
    ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").c_str());
    EXPECT_EQ(os::DataFolder((temp / "given").string()).path, temp / "given");
    EXPECT_EQ(os::DataFolder("").path, temp / "xdg/voltmere");
    {
        ScopedEnv relative("XDG_DATA_HOME", "relative/data");  // ignored, as the XDG rules say
        EXPECT_EQ(os::DataFolder("").path, temp / "home/.local/share/voltmere");
    }
    // Guards are undone in reverse order, so this one puts the absolute path back before xdg
    // restores the value from before the test.
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    const os::DataFolderResult result = os::DataFolder("");
    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.path, temp / "home/.local/share/voltmere");
    EXPECT_TRUE(std::filesystem::is_directory(result.path));
}

TEST_F(DataFolder, PathOnlyCreatesNothing) {
    ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").c_str());
    EXPECT_EQ(os::DataFolderPath("").path, temp / "xdg/voltmere");
    // Looks at the parent rather than the voltmere folder, so a half-made path would fail too.
    EXPECT_FALSE(std::filesystem::exists(temp / "xdg"));
}

TEST_F(DataFolder, AFolderThatCannotBeMadeIsAnErrorNamingIt) {
    testsupport::WriteFile(temp / "file", "in the way");
    // The first path is taken by a regular file; the second would need that file as its parent
    // folder.
    for (const std::filesystem::path& wanted : {temp / "file", temp / "file/below"}) {
        const os::DataFolderResult result = os::DataFolder(wanted.string());
        EXPECT_FALSE(result.ok()) << wanted;
        EXPECT_NE(result.error.find(wanted.string()), std::string::npos) << result.error;
    }
}

}  // namespace
