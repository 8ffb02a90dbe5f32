// The game's preference store on disk: one SQLite table in the data folder, WAL journal and
// full sync, one transaction per Save(), so a crash never leaves a half-written save. The
// journal is checkpointed on a thread of its own (WalCheckpointer) after every commit, not
// inside a save, so the database file alone holds the last save moments after it. A mark in
// the file tells whether the last run closed the store; an open finds out from it and from
// the journal's leftovers whether that run's saves are missing (its journal gone or cut).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/JournalLeftovers.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/WalCheckpointer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

inline constexpr const char* kPrefsFileName = "prefs.db";

class SqlitePrefsBackend : public PrefsBackend {
public:
    // Marks a database as ours (PRAGMA application_id), and the schema it carries.
    static constexpr int32_t kApplicationId = 0x566F6C74;
    static constexpr int32_t kSchemaVersion = 1;

    explicit SqlitePrefsBackend(std::filesystem::path file);
    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    // Opens (or creates) the database, then reads every entry. A file that is not one of our
    // databases is refused and left exactly as it is.
    bool Load(std::vector<PrefEntry>& out, std::string& error) override;
    bool Write(const std::vector<PrefEntry>& changed, const std::vector<std::string>& deleted,
               std::string& error) override;
    // Damaged: not an SQLite file, cut or otherwise malformed, or a row whose value does not fit
    // its type. Another program's database, a newer schema or a read-only file is not.
    bool Damaged() const override { return damaged_; }
    // The file and its journals ("-wal", "-journal", "-shm"), journals first, each keeping its
    // ending after `suffix`, so SQLite still reads the kept file with its journal; a "-2", "-3"
    // … follows `suffix` when that name is taken. Only while the store is not open.
    bool SetAside(const std::string& suffix, std::filesystem::path& keptAs, std::string& error) override;
    std::string LostAtLoad() const override { return lostAtLoad_; }

    const std::filesystem::path& File() const { return file_; }

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    bool Open(std::vector<PrefEntry>& out, std::string& error);
    bool ReadAll(std::vector<PrefEntry>& out, std::string& error);
    bool CheckOwnership(bool& fresh, std::string& error);
    bool Configure(bool fresh, std::string& error);
    // Moves a cut journal out of SQLite's way (to "<file>-wal-cut-N").
    bool SetJournalAside(std::string& error);
    // Reads the last run's mark against what its journal left, then marks the store open.
    void WatchRuns(const JournalLeftovers& left);
    void MarkRunOpen(bool open);
    bool Prepare(const char* sql, Statement& statement, std::string& error);
    bool Exec(const char* sql, std::string& error);
    bool QueryInt(const char* sql, int64_t& value, std::string& error);
    bool ReadRow(sqlite3_stmt* row, PrefEntry& entry, std::string& error) const;
    bool WriteEntry(const PrefEntry& entry, std::string& error);
    bool DeleteEntry(const std::string& key, std::string& error);
    // "<file>: <what> (<sqlite's message>)".
    std::string Failure(const std::string& what) const;
    void Close();
    // After every commit, with the journal's length in pages (sqlite3_wal_hook).
    static int JournalGrew(void* self, sqlite3* db, const char* name, int pages);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    Statement selectAll_;
    Statement upsert_;
    Statement remove_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    bool damaged_ = false;
    bool markedOpen_ = false;
    std::filesystem::path journalAside_;
    std::string lostAtLoad_;
};

}  // namespace engine
