// The same tables on SQLite and PostgreSQL; only the self-numbered key is spelt apart.
#include "app/server/CloudSchema.h"

#include <string>
#include <vector>

namespace server {

namespace {

// Step N brings the schema from version N-1 to N. "{id}" is the dialect's numbered key.
const std::vector<std::vector<std::string_view>> kSteps = {
    {
        "CREATE TABLE accounts (id {id}, created_at BIGINT NOT NULL)",
        // Only SHA-256 hashes of device tokens and link codes are kept: a copy of the
        // database gives nobody a way in.
        "CREATE TABLE devices (token_hash TEXT PRIMARY KEY, "
        "account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, created_at BIGINT NOT NULL)",
        "CREATE INDEX devices_by_account ON devices(account_id)",
        "CREATE TABLE link_codes (code_hash TEXT PRIMARY KEY, "
        "account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, expires_at BIGINT NOT NULL)",
        "CREATE INDEX link_codes_by_account ON link_codes(account_id)",
        "CREATE TABLE saves (id {id}, account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, "
        "saved_at TEXT NOT NULL, play_time DOUBLE PRECISION NOT NULL, money DOUBLE PRECISION NOT NULL, "
        "prestiges BIGINT NOT NULL, bytes BIGINT NOT NULL, store TEXT NOT NULL)",
        "CREATE INDEX saves_by_account ON saves(account_id, id)",
        // Rate limits: one counter per (who, what) and time window, shared by every server.
        "CREATE TABLE attempts (key TEXT NOT NULL, window_start BIGINT NOT NULL, count BIGINT NOT NULL, "
        "PRIMARY KEY (key, window_start))",
        "CREATE INDEX attempts_by_window ON attempts(window_start)",
    },
};

std::string WithDialect(std::string_view sql, const SqlDialect& dialect) {
    std::string text(sql);
    if (const size_t at = text.find("{id}"); at != std::string::npos) text.replace(at, 4, dialect.idColumn);
    return text;
}

}  // namespace

void MigrateCloudSchema(ConnectionPool& pool) {
    pool.InTransaction([](SqlConnection& c) {
        if (!c.Dialect().schemaLock.empty()) c.Run(c.Dialect().schemaLock);
        c.Run("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
        const auto rows = c.Run("SELECT version FROM schema_version");
        const int64_t version = rows.empty() ? 0 : SqlInt(rows[0][0]);
        if (version > int64_t(kSteps.size())) {
            throw SqlUnavailable("the database has schema version " + std::to_string(version) +
                                 ", newer than this server's " + std::to_string(kSteps.size()));
        }
        for (size_t step = size_t(version); step < kSteps.size(); ++step) {
            for (std::string_view sql : kSteps[step]) c.Run(WithDialect(sql, c.Dialect()));
        }
        if (rows.empty()) {
            c.Run("INSERT INTO schema_version (version) VALUES ($1)", {int64_t(kSteps.size())});
        } else {
            c.Run("UPDATE schema_version SET version = $1", {int64_t(kSteps.size())});
        }
    });
}

}  // namespace server
