// What the cloud server tests share: a database of either kind made fresh for each test, the
// server on a loopback port (in this process with a clock the test moves, or the real
// `voltmere server` program), a client that speaks the API, and store texts to upload.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/server/CloudRoutes.h"
#include "app/server/CloudStore.h"

namespace cloudtest {

using nlohmann::json;

// A store text the game's checker accepts, told apart by `mark`; `padding` bytes make it big.
std::string StoreText(int mark, size_t padding = 0);
// The mark of a store text made by StoreText; -1 when it is not whole.
int MarkOf(const std::string& store);

// The body of PUT /v1/save.
std::string UploadBody(const std::string& store, std::optional<int64_t> base, int prestiges = 0);

// "Sqlite" or "Postgres" (this one from VOLTMERE_TEST_POSTGRES, set by with_postgres.sh).
// Names the parameterized cases after their database.
inline std::string DatabaseName(const testing::TestParamInfo<std::string>& info) { return info.param; }

struct TestDatabase {
    std::string url;
    std::string folder;  // a temporary folder of the test's own
    // Empty and usable; false (and GTEST_SKIP by the caller) when there is no PostgreSQL.
    static std::optional<TestDatabase> Fresh(const std::string& kind);
    ~TestDatabase();
    TestDatabase(TestDatabase&&) noexcept;
    TestDatabase& operator=(TestDatabase&&) noexcept;
    TestDatabase() = default;
    // Rows in `table` (to see what a delete left).
    int64_t Count(const std::string& table) const;
};

struct Answer {
    int status = 0;  // 0: no answer (the connection failed)
    json body;
    std::string retryAfter;
    std::string raw;
};

// A client of one server; `token` goes in the Authorization header when not empty.
class Api {
public:
    explicit Api(int port) : client_("127.0.0.1", port) { client_.set_read_timeout(60); }
    Answer Call(const std::string& method, const std::string& path, const std::string& body = "",
                const std::string& token = "", const httplib::Headers& extra = {});
    // A new account: its device's token.
    std::string Register();
    // A copy stored: its id.
    int64_t Upload(const std::string& token, int mark, std::optional<int64_t> base);

private:
    httplib::Client client_;
};

// The API in this process, on the routes `voltmere server` uses, with a clock the test sets.
class InProcessServer {
public:
    explicit InProcessServer(const std::string& dbUrl, const std::string& site = "");
    ~InProcessServer();
    int port() const { return port_; }
    void Advance(int64_t seconds) { now_ += seconds; }
    int64_t Now() const { return now_; }

private:
    std::atomic<int64_t> now_{1'800'000'000};
    std::unique_ptr<server::CloudStore> store_;
    std::unique_ptr<server::CloudRoutes> routes_;
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
};

// The `voltmere server` program on a free loopback port.
class ServerProcess {
public:
    // `extra`: more options for the command line (--cert, --key, --site).
    explicit ServerProcess(const std::string& dbUrl, const std::vector<std::string>& extra = {});
    ~ServerProcess();
    int port() const { return port_; }
    void Kill();  // SIGKILL, and wait for it

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace cloudtest
