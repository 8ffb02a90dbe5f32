// The SQLite preference database: opening and checking it, reading it whole, writing one
// transaction per save.
#include "engine/prefs/SqlitePrefsBackend.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

#include <fmt/core.h>
#include <sqlite3.h>

#include "engine/log/Log.h"
#include "platform/os/DurableFile.h"

namespace engine {
namespace {

// Load() opens the connection on first use, and the statements prepared then are reused by later
// reads and writes until Close(). Opening runs in a fixed order: identity check, full read of an
// existing table, journal setup, write statements. A failed step makes Load() close everything
// again, so outside an opening a non-null db_ means a fully prepared connection, which Load() and
// Write() rely on. Commits report the journal's length to JournalGrew(), which leaves the
// checkpoint to the worker thread unless it has fallen far behind.
constexpr const char* kCreateSchema =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL CHECK (type IN (0, 1, 2)),"
    // No declared type: values are kept exactly as bound (no conversion between text and
    // numbers).
    " value"
    ") WITHOUT ROWID";

// ReadRow() reads these columns by position (0, 1, 2), so their order must not change alone.
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

// Whether a run has the store open: set when a run opens it, cleared when it closes it.
constexpr const char* kCreateRunMark = "CREATE TABLE IF NOT EXISTS run_mark (open INTEGER NOT NULL)";
constexpr const char* kReadRunMark = "SELECT coalesce(max(open), 0) FROM run_mark";
constexpr const char* kMarkRunOpen = "BEGIN IMMEDIATE; DELETE FROM run_mark; INSERT INTO run_mark VALUES (1); COMMIT";
constexpr const char* kMarkRunClosed = "UPDATE run_mark SET open = 0";

constexpr int kBusyTimeoutMs = 2000;
// Four times SQLite's own threshold: the worker has not kept up (it could not open the file),
// and the commit checkpoints as SQLite would, so the journal stays bounded.
constexpr int kLaggingPages = 4000;

// The file and SQLite's journals beside it, in the order they are moved aside: the journals
// first, since one left beside a new file of the same name would be applied to it.
constexpr const char* kStoreFileEndings[] = {"-wal", "-journal", "-shm", ""};

// What SQLite says of a file that is not a sound database (as opposed to one it cannot reach).
bool IsDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

std::filesystem::path WithEnding(const std::filesystem::path& file, const std::string& ending) {
    std::filesystem::path named = file;
    named += ending;
    return named;
}

bool Exists(const std::filesystem::path& name) {
    std::error_code ec;
    return std::filesystem::symlink_status(name, ec).type() != std::filesystem::file_type::not_found;
}

// Some file of the store is there under this name.
bool StoreNameTaken(const std::filesystem::path& name) {
    for (const char* ending : kStoreFileEndings) {
        if (Exists(WithEnding(name, ending))) return true;
    }
    return false;
}

}  // namespace

void SqlitePrefsBackend::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqlitePrefsBackend::SqlitePrefsBackend(std::filesystem::path file) : file_(std::move(file)) {}

SqlitePrefsBackend::~SqlitePrefsBackend() { Close(); }

void SqlitePrefsBackend::Close() {
    if (markedOpen_) MarkRunOpen(false);
    markedOpen_ = false;
    checkpointer_.reset();  // before the connection: the last one to close checkpoints in full
    selectAll_.reset();
    upsert_.reset();
    remove_.reset();
    if (db_ && sqlite3_close(db_) != SQLITE_OK) Log::Error("{}", Failure("could not be closed"));
    db_ = nullptr;
}

// The text in parentheses belongs to the latest SQLite call on db_, so this must be called before
// another call can replace it.
std::string SqlitePrefsBackend::Failure(const std::string& what) const {
    if (!db_) return fmt::format("{}: {}", file_.string(), what);
    return fmt::format("{}: {} ({})", file_.string(), what, sqlite3_errmsg(db_));
}

// Runs every statement in a semicolon-separated string and stops at the first that fails, which
// can leave a transaction open for the caller to roll back.
bool SqlitePrefsBackend::Exec(const char* sql, std::string& error) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = Failure(fmt::format("\"{}\" failed", sql));
    return false;
}

bool SqlitePrefsBackend::Prepare(const char* sql, Statement& statement, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr);
    statement.reset(raw);
    if (rc == SQLITE_OK) return true;
    error = Failure(fmt::format("cannot prepare \"{}\"", sql));
    return false;
}

// Takes the first column of the first row; the local statement is finalized on return, so no read
// stays open behind it.
bool SqlitePrefsBackend::QueryInt(const char* sql, int64_t& value, std::string& error) {
    Statement statement;
    if (!Prepare(sql, statement, error)) return false;
    if (sqlite3_step(statement.get()) != SQLITE_ROW) {
        error = Failure(fmt::format("\"{}\" gave no answer", sql));
        return false;
    }
    value = sqlite3_column_int64(statement.get(), 0);
    return true;
}

bool SqlitePrefsBackend::Open(std::vector<PrefEntry>& out, std::string& error) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) {
        error = fmt::format("{}: cannot create its folder ({})", file_.string(), ec.message());
        return false;
    }
    // Before SQLite's first connection resets the journal's index.
    const JournalLeftovers left = ReadJournalLeftovers(file_);
    if (left.Cut() && !SetJournalAside(error)) return false;
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        sqlite3_busy_timeout(db_, kBusyTimeoutMs) != SQLITE_OK) {
        error = Failure("cannot be opened");
        return false;
    }
    // Everything is read and checked before the first write (the journal mode included), so
    // a file that is not ours, or not sound, is never modified. Until then closing must not
    // fold a log beside it into the file, nor delete the log: both stay as they were.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    bool fresh = false;
    if (!CheckOwnership(fresh, error)) return false;
    if (!fresh && !(Prepare(kSelectAll, selectAll_, error) && ReadAll(out, error))) return false;
    if (!(Configure(fresh, error) && (selectAll_ || Prepare(kSelectAll, selectAll_, error)) &&
          Prepare(kUpsert, upsert_, error) && Prepare(kDelete, remove_, error))) {
        return false;
    }
    WatchRuns(left);
    return true;
}

// Kept for a tool or a player to look at; never read as part of the store again.
bool SqlitePrefsBackend::SetJournalAside(std::string& error) {
    const std::filesystem::path journal = file_.string() + "-wal";
    std::error_code ec;
    int n = 1;
    while (std::filesystem::exists(file_.string() + "-wal-cut-" + std::to_string(n), ec)) ++n;
    journalAside_ = file_.string() + "-wal-cut-" + std::to_string(n);
    std::filesystem::rename(journal, journalAside_, ec);
    if (!ec) return true;
    error = fmt::format("{}: is cut, and cannot be set aside ({}); it was left as it is", journal.string(), ec.message());
    return false;
}

void SqlitePrefsBackend::WatchRuns(const JournalLeftovers& left) {
    std::string error;
    int64_t lastRunOpen = 0;
    if (!Exec(kCreateRunMark, error) || !QueryInt(kReadRunMark, lastRunOpen, error)) {
        // A full disk, say: saving will say so; the store itself is sound.
        Log::Warn("{}", error);
        return;
    }
    lostAtLoad_ = JournalLoss(left, lastRunOpen != 0);
    if (!lostAtLoad_.empty()) {
        Log::Warn("{}: {}{}; the file holds the last run's saves up to its last checkpoint", file_.string(), lostAtLoad_,
                  journalAside_.empty() ? "" : " (set aside as " + journalAside_.string() + ")");
    }
    markedOpen_ = true;
    if (lastRunOpen == 0) MarkRunOpen(true);
}

void SqlitePrefsBackend::MarkRunOpen(bool open) {
    std::string error;
    if (Exec(open ? kMarkRunOpen : kMarkRunClosed, error)) return;
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    Log::Warn("{}", error);
}

// Only reads happen here, so a file that turns out not to be ours is never modified.
bool SqlitePrefsBackend::CheckOwnership(bool& fresh, std::string& error) {
    int64_t applicationId = 0;
    int64_t version = 0;
    int64_t objects = 0;
    // SQLite reads the file lazily, so one that is no database at all opens without complaint and
    // first fails in these queries.
    if (!QueryInt("PRAGMA application_id", applicationId, error) ||
        !QueryInt("PRAGMA user_version", version, error) ||
        !QueryInt("SELECT count(*) FROM sqlite_master", objects, error)) {
        error = Failure("is not a preference database; it was left as it is");
        return false;
    }
    // All three must be zero. A foreign database with both marks at 0 but one table gives objects
    // = 1, is not fresh, and is refused by the id check below.
    fresh = applicationId == 0 && version == 0 && objects == 0;
    if (fresh) return true;
    if (applicationId != kApplicationId) {
        error = Failure("is a database of another program, not a preference database; it was left as it is");
        return false;
    }
    if (version != kSchemaVersion) {
        error = fmt::format("{}: preference database of schema version {} (this game reads version {}); "
                            "it was left as it is",
                            file_.string(), version, kSchemaVersion);
        return false;
    }
    return true;
}

bool SqlitePrefsBackend::Configure(bool fresh, std::string& error) {
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = fmt::format("{}: is read-only, so progress could not be saved; it was left as it is", file_.string());
        return false;
    }
    Statement journal;
    if (!Prepare("PRAGMA journal_mode = WAL", journal, error)) return false;
    const bool answered = sqlite3_step(journal.get()) == SQLITE_ROW;
    const auto* text = answered ? reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0)) : nullptr;
    const std::string mode = text ? text : "";
    journal.reset();  // a statement still running would block the commit below
    if (mode != "wal") {
        error = Failure("cannot use a write-ahead journal");
        return false;
    }
    if (!Exec("PRAGMA synchronous = FULL", error)) return false;
    if (fresh) {
        const std::string create = fmt::format("BEGIN IMMEDIATE; {}; PRAGMA application_id = {}; PRAGMA user_version = {}; COMMIT",
                                               kCreateSchema, kApplicationId, kSchemaVersion);
        if (!Exec(create.c_str(), error)) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    checkpointer_ = std::make_unique<WalCheckpointer>(file_);
    sqlite3_wal_hook(db_, &SqlitePrefsBackend::JournalGrew, this);  // in place of SQLite's checkpoint
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);  // ours: the last close folds the log in
    return true;
}

// Every commit is folded into the file by the worker moments later, so a journal lost or cut
// afterwards costs at most the save after it, never hours of play.
int SqlitePrefsBackend::JournalGrew(void* self, sqlite3* db, const char* name, int pages) {
    if (pages >= kLaggingPages) {
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    } else {
        static_cast<SqlitePrefsBackend*>(self)->checkpointer_->Request();
    }
    return SQLITE_OK;
}

bool SqlitePrefsBackend::ReadRow(sqlite3_stmt* row, PrefEntry& entry, std::string& error) const {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    // The byte count is taken after the text, so it is the length of the UTF-8 form, and a key
    // with a zero byte inside keeps its full length.
    entry.key.assign(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    const int type = sqlite3_column_int(row, 1);
    // Asked before the value is read, because a converting read can make the reported storage type
    // meaningless.
    const int storage = sqlite3_column_type(row, 2);
    if (type == static_cast<int>(PrefType::Int) && storage == SQLITE_INTEGER) {
        const int64_t value = sqlite3_column_int64(row, 2);
        // A stored 3000000000 marked as Int falls through to the error below instead of being cut
        // to 32 bits.
        if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
            entry.value = static_cast<int32_t>(value);
            return true;
        }
    } else if (type == static_cast<int>(PrefType::Float) && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        entry.value = static_cast<float>(sqlite3_column_double(row, 2));
        return true;
    } else if (type == static_cast<int>(PrefType::Float) && storage == SQLITE_NULL) {
        // SQLite keeps a NaN as NULL.
        entry.value = std::numeric_limits<float>::quiet_NaN();
        return true;
    } else if (type == static_cast<int>(PrefType::String) && storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        entry.value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 2)));
        return true;
    }
    error = fmt::format("{}: the entry \"{}\" has a value that does not fit its type {}; the file was left as it is",
                        file_.string(), entry.key, type);
    return false;
}

bool SqlitePrefsBackend::ReadAll(std::vector<PrefEntry>& out, std::string& error) {
    out.clear();
    sqlite3_stmt* row = selectAll_.get();
    int rc = SQLITE_ROW;
    PrefEntry entry;
    while ((rc = sqlite3_step(row)) == SQLITE_ROW && ReadRow(row, entry, error)) out.push_back(std::move(entry));
    sqlite3_reset(row);
    if (rc == SQLITE_DONE) return true;
    if (rc == SQLITE_ROW) damaged_ = true;  // a row that does not fit its type
    if (rc != SQLITE_ROW) error = Failure("cannot be read");
    out.clear();
    return false;
}

bool SqlitePrefsBackend::Load(std::vector<PrefEntry>& out, std::string& error) {
    if (db_) return ReadAll(out, error);
    damaged_ = false;
    if (Open(out, error)) return true;
    if (db_ && IsDamage(sqlite3_errcode(db_) & 0xff)) damaged_ = true;
    out.clear();
    Close();
    return false;
}

bool SqlitePrefsBackend::SetAside(const std::string& suffix, std::filesystem::path& keptAs, std::string& error) {
    if (db_) {
        error = fmt::format("{}: is open, so it cannot be moved aside", file_.string());
        return false;
    }
    std::filesystem::path target = WithEnding(file_, suffix);
    for (int n = 2; StoreNameTaken(target); ++n) target = WithEnding(file_, fmt::format("{}-{}", suffix, n));
    std::vector<std::string> moved;
    for (const char* ending : kStoreFileEndings) {
        const std::filesystem::path from = WithEnding(file_, ending);
        if (!Exists(from)) continue;
        const os::Status renamed = os::RenameDurably(from, WithEnding(target, ending));
        if (renamed.ok) {
            moved.push_back(ending);
            continue;
        }
        // All or nothing: what went already comes back.
        for (const std::string& back : moved) std::rename(WithEnding(target, back).c_str(), WithEnding(file_, back).c_str());
        error = fmt::format("{}: could not be moved aside ({}); it was left as it is", file_.string(), renamed.message);
        return false;
    }
    keptAs = target;
    return true;
}

bool SqlitePrefsBackend::WriteEntry(const PrefEntry& entry, std::string& error) {
    sqlite3_stmt* statement = upsert_.get();
    // SQLITE_STATIC binds without copying, so the entry must stay alive until the step is done;
    // the bindings are cleared before returning, so the statement keeps no pointer into it.
    int rc = sqlite3_bind_text(statement, 1, entry.key.data(), static_cast<int>(entry.key.size()), SQLITE_STATIC);
    // The number is the variant's index (0, 1 or 2), which the table's CHECK accepts and ReadRow()
    // compares with PrefType.
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(statement, 2, static_cast<int>(entry.Type()));
    if (rc == SQLITE_OK) {
        if (const auto* number = std::get_if<int32_t>(&entry.value)) {
            rc = sqlite3_bind_int(statement, 3, *number);
        } else if (const auto* real = std::get_if<float>(&entry.value)) {
            // Widening a float to double is exact, so ReadRow() gets the same number back when it
            // narrows it.
            rc = sqlite3_bind_double(statement, 3, *real);
        } else {
            const std::string& text = std::get<std::string>(entry.value);
            rc = sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    error = Failure(fmt::format("cannot store \"{}\"", entry.key));
    return false;
}

// Deleting a key that has no row also ends in SQLITE_DONE, so a key set and deleted between two
// saves causes no failure.
bool SqlitePrefsBackend::DeleteEntry(const std::string& key, std::string& error) {
    sqlite3_stmt* statement = remove_.get();
    int rc = sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    error = Failure(fmt::format("cannot delete \"{}\"", key));
    return false;
}

bool SqlitePrefsBackend::Write(const std::vector<PrefEntry>& changed, const std::vector<std::string>& deleted,
                               std::string& error) {
    if (!db_) {
        error = fmt::format("{}: not open; nothing is written", file_.string());
        return false;
    }
    // IMMEDIATE takes the write lock now, so a busy database fails here, before any entry is
    // written.
    if (!Exec("BEGIN IMMEDIATE", error)) return false;
    bool ok = true;
    // After the first failure the remaining entries are skipped, which also keeps that first error
    // message.
    for (const PrefEntry& entry : changed) ok = ok && WriteEntry(entry, error);
    for (const std::string& key : deleted) ok = ok && DeleteEntry(key, error);
    if (ok && Exec("COMMIT", error)) return true;
    // SQLite rolls back by itself on some errors, and autocommit is then on again. Otherwise the
    // transaction is still open and would make the next BEGIN fail. The direct call leaves the
    // message in error untouched.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

}  // namespace engine
