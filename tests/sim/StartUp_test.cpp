// Start-up refuses what it cannot trust and leaves it as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sqlite3.h>

#include "app/boot/GameHost.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "platform/os/ManualClock.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

fs::path FreshFolder(const char* name) {
    const fs::path dir = fs::temp_directory_path() / ("voltmere-startup-" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace

// A damaged store is set aside instead (StoreRecovery_test.cpp); another program's database,
// which no backup of ours replaces, is refused.
TEST(StartUp, APreferenceFileOfAnotherProgramIsNamedAndLeftUntouched) {
    const fs::path dir = FreshFolder("foreign");
    const fs::path file = dir / engine::kPrefsFileName;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes (body TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const std::string before = ReadAll(file);

    app::GameOptions options;
    options.persistent = true;
    options.dataFolder = dir;
    os::ManualClock clock;
    std::string error;
    EXPECT_EQ(app::GameHost::Start(options, clock, error), nullptr);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find("another program"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
}

TEST(StartUp, ABrokenMapFileStopsTheStartWithItsNameAndFault) {
    const fs::path assets = FreshFolder("assets");
    fs::copy(app::FindAssetsFolder() / "lang", assets / "lang");
    fs::create_directories(assets / "map");
    std::ofstream(assets / "map" / "voltmere.json") << R"({"version": 1, "terrain": []})";

    app::GameOptions options;
    options.assetsFolder = assets;
    os::ManualClock clock;
    std::string error;
    EXPECT_EQ(app::GameHost::Start(options, clock, error), nullptr);
    EXPECT_NE(error.find("voltmere.json"), std::string::npos) << error;
}
