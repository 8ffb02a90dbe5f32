// Everything the cloud save service keeps: accounts, their devices (by token hash), link
// codes, the last copies of each account's save and the rate-limit counters. Each call is one
// transaction on the database, so any number of servers can share it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/server/ConnectionPool.h"

namespace server {

// Copies kept per account; an upload past them drops the oldest.
inline constexpr int kKeptCopies = 10;

struct SaveMeta {
    int64_t id = 0;
    std::string savedAt;  // ISO-8601 UTC
    double playTime = 0;
    double money = 0;
    int64_t prestiges = 0;
    int64_t bytes = 0;  // of the store text
};

struct SaveCopy {
    SaveMeta meta;
    std::string store;
};

// A checked upload.
struct Upload {
    std::string store;
    std::optional<int64_t> base;  // the copy it was made from; none for an account's first
    double playTime = 0;
    double money = 0;
    int64_t prestiges = 0;
};

// What an upload did: `stored` when it was kept, else `newest` is the account's newest copy
// (none when the account has none) that the upload was not based on.
struct PutOutcome {
    std::optional<SaveMeta> stored;
    std::optional<SaveMeta> newest;
};

class CloudStore {
public:
    // Brings the schema up to date first; throws SqlUnavailable when it cannot.
    explicit CloudStore(std::unique_ptr<SqlDatabase> database);

    void CreateAccount(const std::string& tokenHash, int64_t now);
    std::optional<int64_t> AccountOf(const std::string& tokenHash);
    void AddLinkCode(int64_t account, const std::string& codeHash, int64_t expiresAt);
    // Uses up the code (whether or not it is still valid) and, when it was valid at `now`,
    // adds the device to its account. The account, or none.
    std::optional<int64_t> RedeemLinkCode(const std::string& codeHash, int64_t now, const std::string& tokenHash);
    bool RemoveDevice(const std::string& tokenHash);
    void DeleteAccount(int64_t account);

    // Stores `upload` when the account's newest copy is its base, keeping the last kKeptCopies.
    PutOutcome PutSave(int64_t account, const Upload& upload, const std::string& savedAt);
    std::optional<SaveCopy> NewestSave(int64_t account);
    std::vector<SaveMeta> Saves(int64_t account);  // newest first
    std::optional<SaveCopy> Save(int64_t account, int64_t id);

    // Counts one attempt of `key` in the window starting at `windowStart`; the count so far.
    int64_t CountAttempt(const std::string& key, int64_t windowStart);
    int64_t Attempts(const std::string& key, int64_t windowStart);
    // Forgets the counters of windows that started before `before`.
    void ForgetAttempts(int64_t before);

private:
    ConnectionPool pool_;
};

}  // namespace server
