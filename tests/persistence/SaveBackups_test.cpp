// The backup folder: rotation, never a half-written backup, and restoring through a backup.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/prefs/SqlitePrefsBackend.h"
#include "game/persistence/SaveBackups.h"
#include "platform/os/ManualClock.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefEntry;
using persistence::SaveBackups;

// Exercises SaveBackups on real files in a temporary folder, under a clock that the tests move by
// hand. Numbered snapshots make rotation visible, since the amount of money read back tells which
// backup it is. Further tests block a write halfway and restore a real SQLite store through a
// backup. The folder's name holds the process id and the test's name, so tests running side by
// side do not share one.
fs::path TestFolder() {
    return fs::temp_directory_path() / ("voltmere-backups-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
}

class SaveBackupsTest : public testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Backup i holds {"Money": i}; each a minute after the one before.
    void TakeNumbered(int from, int to) {
        for (int i = from; i <= to; ++i) {
            clock.SetUtc(clock.UtcNow() + 60 * os::kTicksPerSecond);
            const os::Status taken = backups.Take({{"Money", i}});
            ASSERT_TRUE(taken.ok) << taken.message;
        }
    }
    // Number 1 is the newest backup. The -1 for an empty result cannot be mistaken for an amount
    // that TakeNumbered stores, as the tests start it at 1.
    int32_t MoneyOf(int number) {
        std::vector<PrefEntry> entries;
        std::string error;
        EXPECT_TRUE(backups.Read(number, entries, error)) << error;
        return entries.empty() ? -1 : std::get<int32_t>(entries[0].value);
    }
    // Lists the folder itself, so it also sees temporary files that List leaves out. Directory
    // order is unspecified, hence the sort before names are compared.
    std::vector<std::string> FileNames() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(backups.Folder())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir = TestFolder();
    os::ManualClock clock;
    // Members are initialized in the order of declaration, so dir and clock must stay above
    // backups, which is built from them.
    SaveBackups backups{dir, clock};
};

TEST_F(SaveBackupsTest, ElevenSnapshotsKeepTheNewestTenNewestFirst) {
    TakeNumbered(1, 11);
    const std::vector<persistence::BackupInfo> list = backups.List();
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(MoneyOf(1), 11);
    EXPECT_EQ(MoneyOf(10), 2);  // the first one went
    EXPECT_EQ(list[0].number, 1);
    // Ten backups a minute apart span nine intervals: from number 2 to number 11 is 540 seconds.
    EXPECT_EQ(list[0].takenUtc - list[9].takenUtc, 9 * 60 * os::kTicksPerSecond);
    EXPECT_EQ(list[0].bytes, fs::file_size(list[0].file));
    EXPECT_EQ(FileNames().size(), 10u);
    std::string error;
    std::vector<PrefEntry> none;
    EXPECT_FALSE(backups.Read(11, none, error));
    EXPECT_NE(error.find("numbered 1 to 10"), std::string::npos) << error;
}

TEST_F(SaveBackupsTest, AHalfWrittenFileIsNeverABackupAndAFailedWriteKeepsTheOldOnes) {
    TakeNumbered(1, 10);
    const std::vector<std::string> before = FileNames();
    // What a crash during a write leaves: not listed, and cleared by the next backup.
    const fs::path stale = backups.Folder() / "backup-000099-20260101T120000Z.vstore.tmp";
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before
    // List looks.
    std::ofstream(stale) << "voltmere-store 1\nentr";
    EXPECT_EQ(backups.List().size(), 10u);
    // The next backup's temporary file cannot be made: the write fails, and rotation does not run.
    clock.SetUtc(clock.UtcNow() + 60 * os::kTicksPerSecond);
    // Builds the name the next Take will use, turning "2026-01-01 12:00:00 UTC" into
    // "20260101T120000Z". The count goes on from the ten finished backups to 11; the 99 of the
    // stale temporary file does not raise it.
    const std::string next = "backup-000011-" + [&] {
        std::string t = persistence::FormatBackupTime(clock.UtcNow());  // "yyyy-mm-dd hh:mm:ss UTC"
        return t.substr(0, 4) + t.substr(5, 2) + t.substr(8, 2) + "T" + t.substr(11, 2) + t.substr(14, 2) +
               t.substr(17, 2) + "Z";
    }() + ".vstore";
    // A folder where the temporary file belongs cannot be opened for writing, and the child inside
    // keeps a plain remove from clearing it away.
    fs::create_directories(backups.Folder() / (next + ".tmp") / "blocker");
    const os::Status failed = backups.Take({{"Money", 11}});
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.message.find(".tmp: cannot be created"), std::string::npos) << failed.message;
    // Stale files are cleared even when the backup that follows fails.
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(backups.Folder() / next));
    std::vector<std::string> after = FileNames();
    // The blocking folder is the test's own, so it is taken out before the names are compared.
    after.erase(std::remove(after.begin(), after.end(), next + ".tmp"), after.end());
    EXPECT_EQ(after, before);
    EXPECT_EQ(MoneyOf(10), 1);
}

TEST_F(SaveBackupsTest, RestoringKeepsTheReplacedSaveAsABackupAndBringsTheOldOneBackExactly) {
    const fs::path file = dir / engine::kPrefsFileName;
    std::string error;
    std::vector<PrefEntry> first;
    {
        engine::PreferenceStore store(std::make_unique<engine::SqlitePrefsBackend>(file));
        ASSERT_TRUE(store.Open(error)) << error;
        store.SetInt("prestidge", 1);
        store.SetString("Money", "1234.5");
        ASSERT_TRUE(store.Save(error)) << error;
        first = store.Entries();
        ASSERT_TRUE(backups.Take(store.CommittedEntries()).ok);
        // Later play: a key changed, one added; a change not yet saved is not in a backup.
        store.SetString("Money", "99");
        store.SetFloat("MoneyCoef", 2.5f);
        ASSERT_TRUE(store.Save(error)) << error;
        // Left unsaved on purpose of the check below: the backup made by ReplaceStore must hold
        // the committed 1, not this 7.
        store.SetInt("prestidge", 7);

        std::vector<PrefEntry> restored;
        ASSERT_TRUE(backups.Read(1, restored, error)) << error;
        ASSERT_TRUE(backups.ReplaceStore(store, restored, error)) << error;
    }
    // A second store on the same file shows what reached the disk. The first was destroyed with
    // its block, so the two are not open together.
    engine::PreferenceStore reopened(std::make_unique<engine::SqlitePrefsBackend>(file));
    ASSERT_TRUE(reopened.Open(error)) << error;
    EXPECT_EQ(reopened.Entries(), first);
    std::vector<PrefEntry> replaced;
    // Number 1 is now the save that was replaced; the backup restored from has moved down,
    // although the test did not move the clock between the two.
    ASSERT_TRUE(backups.Read(1, replaced, error)) << error;
    const std::vector<PrefEntry> expected = {{"Money", std::string("99")}, {"MoneyCoef", 2.5f}, {"prestidge", 1}};
    EXPECT_EQ(replaced, expected);
}

}  // namespace
