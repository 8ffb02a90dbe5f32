// SqlConnection over SQLite: statements prepared once per connection, $N parameters as ?N.
#include "app/server/SqliteConnection.h"

#include <sqlite3.h>

#include <map>

namespace server {

namespace {

// How long SQLite keeps trying for a lock held elsewhere before the statement fails.
constexpr int kBusyTimeoutMs = 10000;  // writers queue behind each other, several processes too

constexpr SqlDialect kSqlite{"INTEGER PRIMARY KEY", "", ""};

// One SQLite handle with its prepared statements and its claim on the writers' mutex. The handle
// is opened without SQLite's own locking (NOMUTEX), so only one thread may use a connection at a
// time.
class SqliteConnection : public SqlConnection {
public:
    SqliteConnection(const std::string& file, std::mutex& writers) : writers_(writers, std::defer_lock) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails, to carry the message. It
            // is closed here because the destructor does not run when a constructor throws.
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw SqlUnavailable("cannot open " + file + ": " + why);
        }
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // Full sync and foreign keys are settings of the connection, not of the file, so each new
        // connection sets them.
        for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"}) {
            Run(pragma);
        }
    }
    ~SqliteConnection() override {
        // Statements go first, since sqlite3_close refuses while one is left. Closing rolls back
        // an open transaction, and only after this body does `writers_` release a mutex still
        // held, so the next writer finds the database free.
        for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    const SqlDialect& Dialect() const override { return kSqlite; }
    // IMMEDIATE takes the write lock at once: two uploads never both read "newest" first.
    void Begin() override {
        // The mutex comes before SQLite's lock, so waiting for a writer of this process uses up
        // none of the busy timeout. A second Begin before Commit or Rollback throws here.
        writers_.lock();
        Run("BEGIN IMMEDIATE");
    }
    void Commit() override { End("COMMIT"); }
    void Rollback() override { End("ROLLBACK"); }

    std::vector<SqlRow> Execute(std::string_view sql, const std::vector<SqlValue>& params) override {
        sqlite3_stmt* stmt = Prepare(sql);
        sqlite3_reset(stmt);
        // A reset keeps the old bindings. Clearing them makes a parameter left out this time NULL
        // rather than the value of the previous call.
        sqlite3_clear_bindings(stmt);
        // SQLite counts parameters from 1, so params[0] is $1.
        for (size_t i = 0; i < params.size(); ++i) Bind(stmt, int(i) + 1, params[i]);
        std::vector<SqlRow> rows;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) rows.push_back(ReadRow(stmt));
        // Done before the result is tested, so a failed statement does not stay active either; the
        // reset reports the same error again, and Fail can still read its message.
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE) Fail("cannot run a statement");
        return rows;
    }

private:
    void End(std::string_view statement) {
        Run(statement);
        writers_.unlock();  // not reached on a failure: the connection is dropped, and the lock with it
    }

    sqlite3_stmt* Prepare(std::string_view sql) {
        // Looked up by the caller's text, with its $N, before any rewriting.
        auto found = statements_.find(sql);
        if (found != statements_.end()) return found->second;
        std::string text(sql);
        for (char& c : text) {
            // Replaces every $, even inside a quoted literal, so a text with a $ has to be passed
            // as a parameter.
            if (c == '$') c = '?';  // ?N is SQLite's numbered parameter
        }
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, text.c_str(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
            Fail("cannot prepare a statement");
        }
        statements_.emplace(std::string(sql), stmt);
        return stmt;
    }

    static void Bind(sqlite3_stmt* stmt, int index, const SqlValue& value) {
        if (const auto* i = std::get_if<int64_t>(&value)) {
            sqlite3_bind_int64(stmt, index, *i);
        } else if (const auto* d = std::get_if<double>(&value)) {
            sqlite3_bind_double(stmt, index, *d);
        } else if (const auto* s = std::get_if<std::string>(&value)) {
            // SQLITE_TRANSIENT has SQLite copy the text, because the binding stays on the cached
            // statement after the caller's parameters are gone.
            sqlite3_bind_text64(stmt, index, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        } else {
            sqlite3_bind_null(stmt, index);
        }
    }

    static SqlRow ReadRow(sqlite3_stmt* stmt) {
        SqlRow row;
        for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER: row.emplace_back(int64_t(sqlite3_column_int64(stmt, c))); break;
                case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(stmt, c)); break;
                case SQLITE_NULL: row.emplace_back(std::monostate{}); break;
                default: {
                    // A blob lands here too and is read as text. The text is asked for before its
                    // byte count, so the count fits the converted form.
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                    row.emplace_back(std::string(text, size_t(sqlite3_column_bytes(stmt, c))));
                }
            }
        }
        return row;
    }

    [[noreturn]] void Fail(const std::string& what) { throw SqlUnavailable(what + ": " + sqlite3_errmsg(db_)); }

    std::unique_lock<std::mutex> writers_;
    sqlite3* db_ = nullptr;
    // Owns the statements until the destructor. It grows by one for each distinct SQL text, so
    // values belong in parameters, not in the SQL.
    std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};

}  // namespace

// The connections share this object's mutex by reference, so the SqliteDatabase must outlive them.
std::unique_ptr<SqlConnection> SqliteDatabase::Connect() {
    return std::make_unique<SqliteConnection>(file_, writers_);
}

}  // namespace server
