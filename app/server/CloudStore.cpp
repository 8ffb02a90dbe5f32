/*
 * Runs the service's SQL. Each method borrows a connection from the pool, binds its values as $1,
 * $2 and so on, and copies the rows into plain structs before the connection goes back. Reads use
 * With; writes use InTransaction, so their statements take effect together or, when one throws,
 * not at all. Times come in as arguments, and what must last is in the database, not in this
 * object.
 */
#include "app/server/CloudStore.h"

#include "app/server/CloudSchema.h"

namespace server {

namespace {

// The order is a contract with ReadMeta, which reads by position. Queries for a whole copy append
// `store`, which makes it column 6.
constexpr std::string_view kMetaColumns = "id, saved_at, play_time, money, prestiges, bytes";

SaveMeta ReadMeta(const SqlRow& row) {
    return {SqlInt(row[0]), SqlText(row[1]), SqlReal(row[2]), SqlReal(row[3]), SqlInt(row[4]), SqlInt(row[5])};
}

// Takes the caller's connection so that PutSave can read inside its own transaction. Newest means
// the highest id: saved_at has whole seconds, so two copies can share one.
std::optional<SaveMeta> NewestMeta(SqlConnection& c, int64_t account) {
    const auto rows = c.Run(std::string("SELECT ").append(kMetaColumns).append(
                                " FROM saves WHERE account_id = $1 ORDER BY id DESC LIMIT 1"),
                            {account});
    if (rows.empty()) return std::nullopt;
    return ReadMeta(rows[0]);
}

std::optional<SaveCopy> ReadCopy(const std::vector<SqlRow>& rows) {
    if (rows.empty()) return std::nullopt;
    return SaveCopy{ReadMeta(rows[0]), SqlText(rows[0][6])};
}

}  // namespace

// A failed migration throws out of the constructor, so no store exists on an unusable schema.
CloudStore::CloudStore(std::unique_ptr<SqlDatabase> database) : pool_(std::move(database)) {
    MigrateCloudSchema(pool_);
}

void CloudStore::CreateAccount(const std::string& tokenHash, int64_t now) {
    pool_.InTransaction([&](SqlConnection& c) {
        // RETURNING hands over the new key for the device row. One transaction covers both, so a
        // failed second insert leaves no account that nobody can reach.
        const auto rows = c.Run("INSERT INTO accounts (created_at) VALUES ($1) RETURNING id", {now});
        c.Run("INSERT INTO devices (token_hash, account_id, created_at) VALUES ($1, $2, $3)",
              {tokenHash, SqlInt(rows.at(0).at(0)), now});
    });
}

// None means the hash is unknown. A database failure throws instead, so an outage is not mistaken
// for an unlinked device.
std::optional<int64_t> CloudStore::AccountOf(const std::string& tokenHash) {
    std::optional<int64_t> account;
    pool_.With([&](SqlConnection& c) {
        const auto rows = c.Run("SELECT account_id FROM devices WHERE token_hash = $1", {tokenHash});
        if (!rows.empty()) account = SqlInt(rows[0][0]);
    });
    return account;
}

void CloudStore::AddLinkCode(int64_t account, const std::string& codeHash, int64_t expiresAt) {
    pool_.InTransaction([&](SqlConnection& c) {
        // code_hash is the primary key: a duplicate makes the insert fail and leaves the existing
        // code with its account.
        c.Run("INSERT INTO link_codes (code_hash, account_id, expires_at) VALUES ($1, $2, $3)",
              {codeHash, account, expiresAt});
    });
}

std::optional<int64_t> CloudStore::RedeemLinkCode(const std::string& codeHash, int64_t now,
                                                  const std::string& tokenHash) {
    std::optional<int64_t> account;
    pool_.InTransaction([&](SqlConnection& c) {
        // Deleted on first use: two devices racing for one code cannot both get it.
        const auto rows =
            c.Run("DELETE FROM link_codes WHERE code_hash = $1 RETURNING account_id, expires_at", {codeHash});
        // Returning here still commits, so an expired code is deleted as well. The expiry second
        // itself is too late: with expires_at 1600, a `now` of 1599 works and 1600 does not.
        if (rows.empty() || SqlInt(rows[0][1]) <= now) return;
        account = SqlInt(rows[0][0]);
        c.Run("INSERT INTO devices (token_hash, account_id, created_at) VALUES ($1, $2, $3)",
              {tokenHash, *account, now});
    });
    return account;
}

bool CloudStore::RemoveDevice(const std::string& tokenHash) {
    bool removed = false;
    pool_.InTransaction([&](SqlConnection& c) {
        // RETURNING yields a row for a deleted device, so an empty result means there was none.
        removed = !c.Run("DELETE FROM devices WHERE token_hash = $1 RETURNING account_id", {tokenHash}).empty();
    });
    return removed;
}

void CloudStore::DeleteAccount(int64_t account) {
    pool_.InTransaction([&](SqlConnection& c) {
        // Rows that refer to the account go before it. Deleting them by name does not rely on ON
        // DELETE CASCADE, which SQLite applies only when foreign keys are switched on. Table names
        // cannot be bound as parameters, so they come from this fixed list.
        for (std::string_view table : {"saves", "link_codes", "devices"}) {
            c.Run(std::string("DELETE FROM ").append(table).append(" WHERE account_id = $1"), {account});
        }
        c.Run("DELETE FROM accounts WHERE id = $1", {account});
    });
}

PutOutcome CloudStore::PutSave(int64_t account, const Upload& upload, const std::string& savedAt) {
    PutOutcome outcome;
    pool_.InTransaction([&](SqlConnection& c) {
        // Uploads of one account take turns from here to the commit, so "newest" cannot change
        // between reading it and storing the next copy.
        c.Run(std::string("SELECT id FROM accounts WHERE id = $1").append(c.Dialect().forUpdate), {account});
        outcome.newest = NewestMeta(c, account);
        const std::optional<int64_t> newestId =
            outcome.newest ? std::optional<int64_t>(outcome.newest->id) : std::nullopt;
        // Two empty optionals are equal, which lets an account's first upload through. Base 7
        // against newest 9 is refused, as is no base against newest 9; `newest` then tells the
        // caller what is there.
        if (newestId != upload.base) return;
        const auto bytes = int64_t(upload.store.size());
        const auto rows = c.Run(
            "INSERT INTO saves (account_id, saved_at, play_time, money, prestiges, bytes, store) "
            "VALUES ($1, $2, $3, $4, $5, $6, $7) RETURNING id",
            {account, savedAt, upload.playTime, upload.money, upload.prestiges, bytes, upload.store});
        // `newest` still holds the previous copy after a success, so callers must look at `stored`
        // first.
        outcome.stored = SaveMeta{SqlInt(rows.at(0).at(0)), savedAt, upload.playTime, upload.money, upload.prestiges,
                                  bytes};
        // Runs after the insert so that the new copy counts. With 11 copies, OFFSET 10 skips the
        // ten newest and finds the eleventh, and it and anything older go. With ten or fewer the
        // subquery is NULL, the comparison is never true and nothing is deleted. Ids are numbered
        // across accounts, so the cut-off cannot be computed from the newest id.
        c.Run("DELETE FROM saves WHERE account_id = $1 AND id <= (SELECT id FROM saves WHERE account_id = $1 "
              "ORDER BY id DESC LIMIT 1 OFFSET " + std::to_string(kKeptCopies) + ")",
              {account});
    });
    return outcome;
}

std::optional<SaveCopy> CloudStore::NewestSave(int64_t account) {
    std::optional<SaveCopy> copy;
    pool_.With([&](SqlConnection& c) {
        copy = ReadCopy(c.Run(std::string("SELECT ").append(kMetaColumns).append(
                                  ", store FROM saves WHERE account_id = $1 ORDER BY id DESC LIMIT 1"),
                              {account}));
    });
    return copy;
}

// Reads no store text, so a list does not load up to ten whole saves.
std::vector<SaveMeta> CloudStore::Saves(int64_t account) {
    std::vector<SaveMeta> saves;
    pool_.With([&](SqlConnection& c) {
        for (const SqlRow& row : c.Run(std::string("SELECT ").append(kMetaColumns).append(
                                           " FROM saves WHERE account_id = $1 ORDER BY id DESC LIMIT " +
                                           std::to_string(kKeptCopies)),
                                       {account})) {
            saves.push_back(ReadMeta(row));
        }
    });
    return saves;
}

std::optional<SaveCopy> CloudStore::Save(int64_t account, int64_t id) {
    std::optional<SaveCopy> copy;
    pool_.With([&](SqlConnection& c) {
        // The account condition is what keeps one account from reading another's copy by its id.
        copy = ReadCopy(c.Run(std::string("SELECT ").append(kMetaColumns).append(
                                  ", store FROM saves WHERE account_id = $1 AND id = $2"),
                              {account, id}));
    });
    return copy;
}

int64_t CloudStore::CountAttempt(const std::string& key, int64_t windowStart) {
    int64_t count = 0;
    pool_.InTransaction([&](SqlConnection& c) {
        // One statement inserts or increments, so servers counting at the same moment lose no
        // attempt. The first call in a window returns 1, the third 3.
        count = SqlInt(c.Run("INSERT INTO attempts (key, window_start, count) VALUES ($1, $2, 1) "
                             "ON CONFLICT (key, window_start) DO UPDATE SET count = attempts.count + 1 "
                             "RETURNING count",
                             {key, windowStart})
                           .at(0)
                           .at(0));
    });
    return count;
}

// Only looks, without counting; a window with no row yet has 0 attempts.
int64_t CloudStore::Attempts(const std::string& key, int64_t windowStart) {
    int64_t count = 0;
    pool_.With([&](SqlConnection& c) {
        const auto rows =
            c.Run("SELECT count FROM attempts WHERE key = $1 AND window_start = $2", {key, windowStart});
        if (!rows.empty()) count = SqlInt(rows[0][0]);
    });
    return count;
}

void CloudStore::ForgetAttempts(int64_t before) {
    // The window that starts exactly at `before` is kept.
    pool_.InTransaction([&](SqlConnection& c) { c.Run("DELETE FROM attempts WHERE window_start < $1", {before}); });
}

}  // namespace server
