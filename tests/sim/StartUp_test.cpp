// Start-up refuses what it cannot trust and leaves it as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/boot/GameHost.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "platform/os/ManualClock.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    // Binary mode keeps line ends as they are, so the comparison is byte for byte. A missing file
    // reads as an empty string, which differs from the garbage written.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

fs::path FreshFolder(const char* name) {
    // The process id keeps test runs going on at the same time out of each other's folders. What
    // an earlier run left under the same name is removed first.
    const fs::path dir = fs::temp_directory_path() / ("voltmere-startup-" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace

TEST(StartUp, APreferenceFileThatIsNotADatabaseIsNamedAndLeftUntouched) {
    const fs::path dir = FreshFolder("garbage");
    const fs::path file = dir / engine::kPrefsFileName;
    const std::string garbage = "this is not a database\n\x01\x02";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the host opens the file.
    std::ofstream(file, std::ios::binary) << garbage;

    app::GameOptions options;
    options.persistent = true;
    options.dataFolder = dir;
    os::ManualClock clock;
    std::string error;
    EXPECT_EQ(app::GameHost::Start(options, clock, error), nullptr);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_EQ(ReadAll(file), garbage);
}

TEST(StartUp, ABrokenMapFileStopsTheStartWithItsNameAndFault) {
    const fs::path assets = FreshFolder("assets");
    // The real language files are copied, so the map is the only asset here written to be faulty.
    fs::copy(app::FindAssetsFolder() / "lang", assets / "lang");
    fs::create_directories(assets / "map");
    // This is well-formed JSON, so it parses, and the refusal has to come from what it holds.
    std::ofstream(assets / "map" / "voltmere.json") << R"({"version": 1, "terrain": []})";

    app::GameOptions options;
    options.assetsFolder = assets;
    os::ManualClock clock;
    std::string error;
    EXPECT_EQ(app::GameHost::Start(options, clock, error), nullptr);
    EXPECT_NE(error.find("voltmere.json"), std::string::npos) << error;
}
