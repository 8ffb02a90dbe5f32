// A store the game cannot read, and a store that is gone, as a player meets them through the sim:
// the game says so, keeps what it could not read, and offers (or takes) the newest backup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/sim/SimSession.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "game/persistence/BackupSchedule.h"
#include "game/persistence/SaveBackups.h"
#include "platform/os/ManualClock.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The files of a folder (not its subfolders) with their bytes.
std::map<std::string, std::string> Files(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file()) files[entry.path().filename().string()] = Slurp(entry.path());
    }
    return files;
}

// Garbage written over the store (with a journal and an index beside it), and a store cut short.
struct Damage {
    const char* what;
    void (*apply)(const fs::path& store);
};
const Damage kDamages[] = {
    {"garbage",
     [](const fs::path& store) {
         std::ofstream(store, std::ios::binary | std::ios::trunc) << std::string(5000, 'x');
         std::ofstream(store.string() + "-wal", std::ios::binary) << "a journal that goes with it";
         std::ofstream(store.string() + "-shm", std::ios::binary) << "and its index";
     }},
    {"cut", [](const fs::path& store) { fs::resize_file(store, fs::file_size(store) / 2); }},
};

// Each damaged file is under "prefs.db.damaged-<the sim's start>" with its own ending, as it was
// (but for the log's index "-shm", which SQLite rebuilds from the log whenever it reads it).
void ExpectKeptAside(const std::map<std::string, std::string>& damaged, const fs::path& dir) {
    const std::map<std::string, std::string> now = Files(dir);
    for (const auto& [name, bytes] : damaged) {
        if (name.rfind("prefs.db", 0) != 0) continue;
        const std::string ending = name.substr(8);
        const auto kept = now.find("prefs.db.damaged-2026-01-01T120000" + ending);
        ASSERT_NE(kept, now.end()) << name << " is not kept";
        if (ending != "-shm") {
            EXPECT_TRUE(kept->second == bytes) << name << " is not kept as it was";
        }
    }
}

class StoreRecoverySim : public testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        session.reset();
        fs::remove_all(dir);
    }

    // Starts the game on the data folder; `said` gets what it wrote to stderr meanwhile.
    bool Start(std::string* said = nullptr) {
        app::GameOptions options;
        options.persistent = true;
        options.dataFolder = dir;
        session = std::make_unique<app::SimSession>(options);
        testing::internal::CaptureStderr();
        std::string error;
        const bool started = session->Start(error);
        const std::string written = testing::internal::GetCapturedStderr();
        if (said) *said = written;
        if (!started) session.reset();
        EXPECT_TRUE(started) << error;
        return started;
    }
    Json Send(const Json& command) {
        const Json answer = Json::parse(session->HandleLine(command.dump(), ++lineNumber));
        EXPECT_TRUE(answer["ok"].get<bool>()) << command.dump() << " → " << answer.dump().substr(0, 300);
        return answer;
    }
    void Advance(double seconds) { Send({{"cmd", "advance"}, {"seconds", seconds}}); }
    void Press(const std::string& id) {
        Send({{"cmd", "press"}, {"id", id}});
        Advance(1);
    }
    Json State() { return Send({{"cmd", "state"}}); }
    Json Text(const std::string& id) { return Send({{"cmd", "text"}, {"id", id}}); }
    engine::PreferenceStore& prefs() { return session->host().prefs(); }

    // A game played past its first save, with "marker" = `marker` saved; `backedUp` first takes
    // a backup of it with "marker" = 1.
    void PlaySavedGame(int marker, bool backedUp) {
        ASSERT_TRUE(Start());
        Advance(6);  // the first save comes 5 s in
        std::string error;
        if (backedUp) {
            prefs().SetInt("marker", 1);
            ASSERT_TRUE(prefs().Save(error)) << error;
            ASSERT_TRUE(persistence::SaveBackups(dir, session->clock()).Take(prefs().CommittedEntries()).ok);
        }
        prefs().SetInt("marker", marker);
        ASSERT_TRUE(prefs().Save(error)) << error;
        session.reset();
    }
    fs::path Store() const { return dir / engine::kPrefsFileName; }

    // A saved game (with a backup when `backedUp`), then `damage` to its store, then a start on it:
    // what the start wrote to stderr. The damaged files are kept aside, as they were.
    std::string StartOnDamaged(const Damage& damage, bool backedUp) {
        fs::remove_all(dir);
        PlaySavedGame(2, backedUp);
        damage.apply(Store());
        const std::map<std::string, std::string> damaged = Files(dir);
        std::string said;
        EXPECT_TRUE(Start(&said));
        EXPECT_NE(said.find("kept, unchanged, as " + (dir / "prefs.db.damaged-2026-01-01T120000").string()),
                  std::string::npos)
            << said;
        ExpectKeptAside(damaged, dir);
        return said;
    }

    fs::path dir = fs::temp_directory_path() / ("voltmere-recovery-" + std::to_string(::getpid()) + "-" +
                                                testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<app::SimSession> session;
    int lineNumber = 0;
};

TEST_F(StoreRecoverySim, ADamagedStoreIsKeptAsideAndTheGameGoesOnFromTheNewestBackup) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        const std::string said = StartOnDamaged(damage, true);
        ASSERT_TRUE(session);
        EXPECT_NE(said.find("the game goes on from backup 1"), std::string::npos) << said;
        // The store holds the backup's game: a returning one, no tutorial.
        EXPECT_EQ(prefs().GetInt("marker"), 1);
        Advance(2);
        const Json state = State();
        EXPECT_EQ(state["message"]["text"].get<std::string>().rfind("YOUR SAVE COULD NOT BE READ.", 0), 0u)
            << state["message"];
        EXPECT_NE(state["message"]["text"].get<std::string>().find("2026-01-01 12:00:06 UTC"), std::string::npos)
            << state["message"];
        EXPECT_FALSE(state["tutorial"]["tutorialActive"].get<bool>());
        // It saves into a sound store, which opens again as it was left.
        session.reset();
        engine::PreferenceStore reopened(std::make_unique<engine::SqlitePrefsBackend>(Store()));
        std::string error;
        ASSERT_TRUE(reopened.Open(error)) << error;
        EXPECT_EQ(reopened.GetInt("marker"), 1);
        EXPECT_TRUE(reopened.HasKey("DateString"));
    }
}

TEST_F(StoreRecoverySim, ADamagedStoreWithoutABackupIsKeptAsideAndANewGameStarts) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        const std::string said = StartOnDamaged(damage, false);
        ASSERT_TRUE(session);
        EXPECT_NE(said.find("no backup holds a saved game, so a new game starts"), std::string::npos) << said;
        Advance(2);
        const Json state = State();
        EXPECT_EQ(state["message"]["text"], "YOUR SAVE COULD NOT BE READ AND NO BACKUP HOLDS A GAME. IT WAS KEPT "
                                            "ASIDE; A NEW GAME STARTS.");
        EXPECT_TRUE(state["tutorial"]["tutorialActive"].get<bool>());
        EXPECT_FALSE(Text("SettingsPanel.confirmText")["visible"].get<bool>());
    }
}

// The store is gone (deleted by hand, or lost) but the backups hold the game: the new game says
// so and asks; yes brings the game back.
TEST_F(StoreRecoverySim, ANewGameBesideTheBackupsOfASavedOneOffersTheNewest) {
    PlaySavedGame(2, true);
    fs::remove(Store());
    ASSERT_TRUE(Start());
    Advance(2);
    const Json state = State();
    EXPECT_EQ(state["message"]["text"], "A NEW GAME BEGINS, BUT A SAVED GAME IS IN THE BACKUPS.");
    const Json question = Text("SettingsPanel.confirmText");
    ASSERT_TRUE(question["visible"].get<bool>());
    EXPECT_NE(question["text"].get<std::string>().find("2026-01-01 12:00:06 UTC"), std::string::npos) << question;
    EXPECT_TRUE(Text("SettingsPanel.backupText.1")["visible"].get<bool>());
    Press("SettingsPanel.Confirm");
    EXPECT_EQ(prefs().GetInt("marker"), 1);
    EXPECT_FALSE(State()["tutorial"]["tutorialActive"].get<bool>());
}

// No: the new game goes on, and its backups never rotate the old game's away.
TEST_F(StoreRecoverySim, ANewGameNeverRotatesAnotherGamesBackupsAway) {
    PlaySavedGame(2, false);
    // Ten backups of the old game, taken before games had ids.
    std::vector<engine::PrefEntry> oldGame;
    {
        engine::PreferenceStore old(std::make_unique<engine::SqlitePrefsBackend>(Store()));
        std::string error;
        ASSERT_TRUE(old.Open(error)) << error;
        oldGame = old.CommittedEntries();
    }
    std::erase_if(oldGame, [](const engine::PrefEntry& e) { return e.key == "GameId"; });
    os::ManualClock clock;
    const persistence::SaveBackups backups(dir, clock);
    for (int i = 0; i < persistence::SaveBackups::kKept; ++i) ASSERT_TRUE(backups.Take(oldGame).ok);
    const std::vector<persistence::BackupInfo> before = backups.List();
    fs::remove(Store());

    ASSERT_TRUE(Start());
    Advance(2);
    ASSERT_TRUE(Text("SettingsPanel.confirmText")["visible"].get<bool>());
    Press("SettingsPanel.Cancel");
    Press("SettingsPanel.settingsPanel.Close");
    EXPECT_TRUE(State()["tutorial"]["tutorialActive"].get<bool>());
    Advance(persistence::BackupSchedule::kIntervalSeconds + 10);  // the new game's first backup

    const std::vector<persistence::BackupInfo> after = backups.List();
    ASSERT_EQ(after.size(), before.size() + 1);
    const std::string gameId = prefs().GetString("GameId");
    EXPECT_EQ(gameId.size(), 16u);
    EXPECT_NE(after[0].file.filename().string().find("Z-" + gameId + ".vstore"), std::string::npos) << after[0].file;
    for (const persistence::BackupInfo& old : before) EXPECT_TRUE(fs::exists(old.file)) << old.file;
}

}  // namespace
