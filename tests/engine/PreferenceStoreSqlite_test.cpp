// The preference store on its SQLite file: round trips, durability settings, and files that
// are not ours being refused and left untouched.
#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <chrono>
#include <limits>
#include <thread>

#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "os/TestSupport.h"

namespace {

using engine::PreferenceStore;
using engine::SqlitePrefsBackend;
using testsupport::ReadFile;
using testsupport::TempFolder;
using testsupport::WriteFile;

struct SqliteStore : ::testing::Test {
    TempFolder folder;
    // Built from folder, so it must be declared after it. A test may point it elsewhere before
    // opening a store.
    std::filesystem::path file = folder / engine::kPrefsFileName;

    std::unique_ptr<PreferenceStore> OpenStore(std::string& error) const {
        auto store = std::make_unique<PreferenceStore>(std::make_unique<SqlitePrefsBackend>(file));
        if (!store->Open(error)) return nullptr;
        return store;
    }
    std::unique_ptr<PreferenceStore> OpenStore() const {
        std::string error;
        auto store = OpenStore(error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    // Runs one query on the file with a connection of its own; returns the first column.
    std::string Query(const char* sql) const { return Query(file, sql); }
    static std::string Query(const std::filesystem::path& database, const char* sql) {
        sqlite3* db = nullptr;
        std::string answer = "(no answer)";
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_open(database.c_str(), &db) == SQLITE_OK &&
            sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            answer = text ? text : "(null)";
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return answer;
    }
    // Whether a copy of the database file alone, without its journal, reads `value` under
    // "record"; asked again for a while, as the worker folds a commit in after it.
    bool FileAloneHolds(const std::string& value) const {
        TempFolder scratch;
        const std::filesystem::path alone = scratch / "alone.db";
        for (int tries = 0; tries < 2000; ++tries) {
            std::filesystem::remove(alone.string() + "-wal");
            std::filesystem::copy_file(file, alone, std::filesystem::copy_options::overwrite_existing);
            if (Query(alone, "SELECT value FROM prefs WHERE key = 'record'") == value) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(SqliteStore, EveryTypeSurvivesReopeningBitForBit) {
    // The explicit length keeps the bytes after the NUL; built from the literal alone the string
    // would be just "a".
    const std::string withNul("a\0b", 3);
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        store->SetInt("min", std::numeric_limits<int32_t>::min());
        store->SetInt("max", std::numeric_limits<int32_t>::max());
        store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store->SetFloat("negativeZero", -0.0f);
        store->SetFloat("infinite", -std::numeric_limits<float>::infinity());
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->SetFloat("whole", 3.0f);
        store->SetString("number", "1234.5");  // text stays text, never turned into a number
        store->SetString("unicode", "Русский 简体中文");
        store->SetString("nul", withNul);
        store->SetString("empty", "");
        // The key holds a quote and SQL text; it must be stored and found again as an ordinary
        // key.
        store->SetString("'); DROP TABLE prefs; --", "quoted");
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // -0.0f compares equal to 0.0f, so only the sign bit shows that it survived. NaN, below, is
    // unequal even to itself and needs isnan.
    EXPECT_TRUE(std::signbit(store->GetFloat("negativeZero")));
    EXPECT_EQ(store->GetFloat("infinite"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    EXPECT_EQ(store->GetFloat("whole"), 3.0f);
    EXPECT_EQ(store->GetInt("whole", -1), -1) << "a float stays a float";
    EXPECT_EQ(store->GetString("number"), "1234.5");
    EXPECT_EQ(store->GetString("unicode"), "Русский 简体中文");
    EXPECT_EQ(store->GetString("nul"), withNul);
    // GetString gives "" for an absent key as well, so only HasKey proves that the empty string
    // was stored.
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("'); DROP TABLE prefs; --"), "quoted");
    EXPECT_EQ(store->Entries().size(), 12u);
}

TEST_F(SqliteStore, TypeChangesAndDeletionsAreSaved) {
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        store->SetInt("rated", 1);
        store->SetInt("axes", 2);
        ASSERT_TRUE(store->Save());
        // Both keys are already in the file, so the second save has to replace a stored int with
        // text and remove a stored row.
        store->SetString("rated", "yes");
        store->DeleteKey("axes");
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("rated"), "yes");
    EXPECT_FALSE(store->HasKey("axes"));
}

TEST_F(SqliteStore, UnsavedChangesAreNotOnDisk) {
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        store->SetInt("axes", 2);
        ASSERT_TRUE(store->Save());
        // Never saved: the store is destroyed with this change pending, and that must not write
        // it.
        store->SetInt("axes", 3);
    }
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("axes"), 2);
}

// The journal is checkpointed beside the commits, not in them; however far the saves run
// ahead, it stays bounded and the last save is read back whole.
TEST_F(SqliteStore, ManyLargeSavesKeepTheJournalBoundedAndReadBack) {
    constexpr int kSaves = 600;
    const std::string big(64 * 1024, 'x');  // 17 pages a save: 10,200 pages unchecked
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        for (int i = 0; i < kSaves; ++i) {
            // The leading number makes each value differ from the last, so every save has
            // something to write, and it shows which save was read back.
            store->SetString("record", std::to_string(i) + big);
            ASSERT_TRUE(store->Save());
        }
        // Saves this close together outrun the worker, and the commit at 4,000 pages then
        // checkpoints itself (or the next one, while the worker's checkpoint runs).
        EXPECT_LT(std::filesystem::file_size(file.string() + "-wal"), uintmax_t(6000) * (4096 + 24));
    }
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("record"), std::to_string(kSaves - 1) + big);
}

// The worker folds every commit into the database file: a copy of the file alone (a journal
// lost, a backup tool that takes only the file) holds the last save moments after it, not
// after hours of play.
TEST_F(SqliteStore, TheFileAloneHoldsEverySaveMomentsAfterIt) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    for (const char* value : {"first", "second"}) {
        store->SetString("record", value);
        ASSERT_TRUE(store->Save());
        EXPECT_TRUE(FileAloneHolds(value)) << value;
    }
}

// What a run that did not close the store leaves beside the file, and what the next open
// says of it: a journal gone or cut is told, once, and what the file alone holds is read.
struct Leftovers {
    const char* what;
    bool closed;           // the run closed the store before its files were taken
    bool index;            // "-shm" taken with them
    int64_t journalBytes;  // "-wal" taken whole (kWhole), not at all (kNone), or cut to this length
    bool lost;
};
constexpr int64_t kWhole = -1, kNone = -2;
constexpr int64_t kFrameBytes = 4096 + 24;

class JournalLeftoversAtOpen : public SqliteStore, public ::testing::WithParamInterface<Leftovers> {};

TEST_P(JournalLeftoversAtOpen, AreReadAndALossIsToldOnce) {
    const Leftovers& left = GetParam();
    const std::string record(40 * 1024, 'r');  // ten pages and more in the journal
    auto run = OpenStore();
    ASSERT_TRUE(run);
    run->SetString("record", record);
    ASSERT_TRUE(run->Save());
    ASSERT_TRUE(FileAloneHolds(record));
    if (left.closed) run.reset();
    // Taken while the run goes on: the files as a crash would leave them.
    TempFolder next;
    const std::filesystem::path copy = next / engine::kPrefsFileName;
    std::filesystem::copy_file(file, copy);
    const std::filesystem::path journal = file.string() + "-wal", index = file.string() + "-shm";
    if (left.index && std::filesystem::exists(index)) std::filesystem::copy_file(index, copy.string() + "-shm");
    if (left.journalBytes != kNone && std::filesystem::exists(journal)) {
        std::filesystem::copy_file(journal, copy.string() + "-wal");
        if (left.journalBytes != kWhole) std::filesystem::resize_file(copy.string() + "-wal", uintmax_t(left.journalBytes));
    }
    run.reset();

    std::string error;
    PreferenceStore store(std::make_unique<SqlitePrefsBackend>(copy));
    ASSERT_TRUE(store.Open(error)) << error;
    EXPECT_EQ(!store.TakeLostAtOpen().empty(), left.lost) << left.what;
    EXPECT_TRUE(store.TakeLostAtOpen().empty()) << "told once";
    EXPECT_EQ(store.GetString("record"), record) << left.what;
    if (left.journalBytes >= 0) {
        // Its rest is kept aside, never read over the pages the file holds newer.
        std::error_code ec;
        EXPECT_EQ(std::filesystem::file_size(copy.string() + "-wal-cut-1", ec), uintmax_t(left.journalBytes)) << ec.message();
    }
}

INSTANTIATE_TEST_SUITE_P(
    SqliteStore, JournalLeftoversAtOpen,
    ::testing::Values(Leftovers{"closed", true, true, kWhole, false},
                      Leftovers{"left open, journal whole", false, true, kWhole, false},
                      Leftovers{"left open, journal gone", false, true, kNone, true},
                      Leftovers{"left open, journal and index gone", false, false, kNone, true},
                      Leftovers{"left open, journal cut in its header", false, true, 20, true},
                      Leftovers{"left open, journal cut after three pages", false, true, 32 + 3 * kFrameBytes, true}),
    [](const auto& param) {
        std::string name = param.param.what;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(SqliteStore, AMissingFileIsCreatedWithItsFolders) {
    // Neither "deep" nor "deep/er" exists yet, so opening has to create both.
    file = folder / "deep/er/prefs.db";
    auto store = OpenStore();
    ASSERT_TRUE(store);
    store->SetInt("axes", 1);
    ASSERT_TRUE(store->Save());
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST_F(SqliteStore, AFreshFileIsMarkedAsOursAndUsesAWriteAheadJournal) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    // These queries use a second connection, so they see the settings recorded in the file and not
    // just those of the store's own connection.
    EXPECT_EQ(Query("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Query("PRAGMA application_id"), std::to_string(SqlitePrefsBackend::kApplicationId));
    EXPECT_EQ(Query("PRAGMA user_version"), std::to_string(SqlitePrefsBackend::kSchemaVersion));
}

// Files that are not our database: each must be refused with the file named, and stay
// exactly as it was. The damaged ones say so, for the game to set them aside.
struct ForeignFile {
    const char* what;
    const char* sql;      // run on a fresh database to make the file, or null
    std::string garbage;  // bytes written instead, when sql is null
    const char* expected;
    bool damaged;
};

class RefusedFile : public SqliteStore, public ::testing::WithParamInterface<ForeignFile> {};

TEST_P(RefusedFile, IsReportedAndLeftUntouched) {
    const ForeignFile& foreign = GetParam();
    if (foreign.sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, foreign.sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    } else {
        WriteFile(file, foreign.garbage);
    }
    const std::string before = ReadFile(file);
    const auto entriesBefore = std::distance(std::filesystem::directory_iterator(folder.Path()), {});

    std::string error;
    auto backend = std::make_unique<SqlitePrefsBackend>(file);
    const SqlitePrefsBackend& opening = *backend;
    auto store = std::make_unique<PreferenceStore>(std::move(backend));
    EXPECT_FALSE(store->Open(error)) << foreign.what;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(foreign.expected), std::string::npos) << error;
    EXPECT_EQ(opening.Damaged(), foreign.damaged) << foreign.what;
    store->SetInt("axes", 1);
    EXPECT_FALSE(store->Save(error));
    store.reset();

    EXPECT_EQ(ReadFile(file), before) << foreign.what << ": the file was changed";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), entriesBefore)
        << foreign.what << ": files were added beside it";
}

INSTANTIATE_TEST_SUITE_P(
    SqliteStore, RefusedFile,
    ::testing::Values(
        ForeignFile{"garbage", nullptr, std::string(8192, '\x5a') + "not a database", "not a preference database", true},
        ForeignFile{"short garbage", nullptr, "hello", "not a preference database", true},
        ForeignFile{"another program's database", "CREATE TABLE notes (body TEXT)", {}, "another program", false},
        ForeignFile{"a newer schema", "PRAGMA application_id = 1450142836; PRAGMA user_version = 2; CREATE TABLE prefs (key)",
                    {}, "schema version 2", false},
        ForeignFile{"a value of the wrong type",
                    "PRAGMA application_id = 1450142836; PRAGMA user_version = 1;"
                    "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER, value);"
                    "INSERT INTO prefs VALUES ('axes', 0, 'three')",
                    {}, "\"axes\"", true}),
    [](const auto& param) {
        std::string name = param.param.what;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// A store damaged while its last saves were still in the log (cut short, or written over):
// opening it changes neither the file nor the log (the log is not folded in, nor deleted), and
// it goes aside whole, the log under the same new name.
TEST_F(SqliteStore, ADamagedFileGoesAsideWholeWithItsLog) {
    namespace fs = std::filesystem;
    const auto withEnding = [](const fs::path& name, const char* ending) { return fs::path(name.string() + ending); };
    const fs::path saved = folder / "saved";
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(300, 'v'));
        ASSERT_TRUE(store->Save());
    }  // closing folds the log into the file
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        store->SetInt("late", 1);
        ASSERT_TRUE(store->Save());
        // The files as a crash leaves them: the log still holds the last save.
        fs::create_directories(saved);
        for (const char* ending : {"", "-wal"}) fs::copy_file(withEnding(file, ending), withEnding(saved / "prefs.db", ending));
    }
    const std::pair<const char*, void (*)(const fs::path&)> damages[] = {
        {"cut", [](const fs::path& f) { fs::resize_file(f, 2 * 4096); }},
        {"written over", [](const fs::path& f) { WriteFile(f, std::string(3 * 4096, 'x')); }},
        {"written over with its log", [](const fs::path& f) {
             WriteFile(f, std::string(3 * 4096, 'x'));
             WriteFile(f.string() + "-wal", "not a log either");
         }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            if (entry.path() != saved) fs::remove(entry.path());
        }
        for (const char* ending : {"", "-wal"}) fs::copy_file(withEnding(saved / "prefs.db", ending), withEnding(file, ending));
        damage(file);
        const std::string damaged = ReadFile(file), log = ReadFile(withEnding(file, "-wal"));
        ASSERT_FALSE(log.empty());

        SqlitePrefsBackend backend(file);
        std::vector<engine::PrefEntry> entries;
        std::string error;
        ASSERT_FALSE(backend.Load(entries, error));
        EXPECT_TRUE(backend.Damaged()) << error;
        EXPECT_EQ(ReadFile(file), damaged);
        EXPECT_EQ(ReadFile(withEnding(file, "-wal")), log);

        fs::path keptAs;
        ASSERT_TRUE(backend.SetAside(".damaged-1", keptAs, error)) << error;
        EXPECT_EQ(keptAs, folder / "prefs.db.damaged-1");
        EXPECT_EQ(ReadFile(keptAs), damaged);
        EXPECT_EQ(ReadFile(withEnding(keptAs, "-wal")), log);
        for (const char* ending : {"", "-wal", "-shm"}) EXPECT_FALSE(fs::exists(withEnding(file, ending))) << ending;
        // A second one the same second does not take the first one's name.
        WriteFile(file, "garbage");
        ASSERT_FALSE(backend.Load(entries, error));
        ASSERT_TRUE(backend.SetAside(".damaged-1", keptAs, error)) << error;
        EXPECT_EQ(keptAs, folder / "prefs.db.damaged-1-2");
        EXPECT_EQ(ReadFile(folder / "prefs.db.damaged-1"), damaged);
    }
}

TEST_F(SqliteStore, AFolderInTheWayIsReportedWithItsName) {
    // A directory now stands at the database's own path, so it can't be opened as a file.
    std::filesystem::create_directories(file);
    std::string error;
    EXPECT_FALSE(OpenStore(error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

}  // namespace
