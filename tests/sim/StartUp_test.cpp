// Start-up refuses what it cannot trust and leaves it as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include <sqlite3.h>

#include "app/boot/GameHost.h"
#include "app/cli/Commands.h"
#include "app/sim/SimSession.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "platform/os/FolderLock.h"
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

// Every file of the folder with its bytes.
std::map<std::string, std::string> Contents(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) files[entry.path().filename().string()] = ReadAll(entry.path());
    return files;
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

// A second `voltmere sim` on a folder a game plays on would mix the two games' saves: it is
// refused with the process that has the folder, before it writes anything.
TEST(StartUp, ASecondCopyOnAFolderInUseSaysWhoHasItAndWritesNothing) {
    const fs::path dir = FreshFolder("in-use");
    app::GameOptions options;
    options.persistent = true;
    options.dataFolder = dir;
    // The first copy, as `voltmere sim --data-dir` runs it: the folder held, the game saved once.
    os::FolderHold first = os::FolderLock::Take(dir);
    ASSERT_TRUE(first.lock) << first.error;
    auto session = std::make_unique<app::SimSession>(options);
    std::string error;
    ASSERT_TRUE(session->Start(error)) << error;
    session->HandleLine(R"({"cmd":"advance","seconds":6})", 1);
    ASSERT_TRUE(fs::exists(dir / engine::kPrefsFileName));
    // The first copy folds its journal into the file on a worker after each save: wait until
    // its own writes have landed.
    auto before = Contents(dir);
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        auto now = Contents(dir);
        if (now == before) break;
        before = std::move(now);
    }

    const fs::path script = dir.parent_path() / "in-use-script.jsonl";
    std::ofstream(script) << R"({"cmd":"set","field":"money","value":1e9})" "\n" R"({"cmd":"advance","seconds":60})" "\n";
    testing::internal::CaptureStderr();
    const int code = app::RunSim({"--data-dir", dir.string(), "--script", script.string()});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(said.find("voltmere sim: the data folder " + dir.string() + " is in use by another copy of the game (process " +
                        std::to_string(::getpid()) + "); nothing was written"),
              std::string::npos)
        << said;
    EXPECT_EQ(Contents(dir), before);
    session.reset();
}
