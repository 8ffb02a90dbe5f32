// The cloud server when things go wrong: killed in the middle of uploads, its database
// restarted under load, a connection cut in the middle of an upload.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <set>
#include <vector>

#include "CloudTestKit.h"

namespace cloudtest {
namespace {

using namespace std::chrono_literals;

// One device uploading copies one after another, each on the one before.
struct Uploader {
    std::string token;
    // Empty until the first 201 or 409. It goes with the next upload as the copy that one builds
    // on.
    std::optional<int64_t> lastId;  // the last copy the server said it stored
    // The mark of the copy `lastId` names, or -1 when that is not known: before the first stored
    // copy and after a 409.
    int lastMark = -1;
    // Each status seen at least once, in no order of time. A request whose connection failed
    // counts as 0.
    std::set<int> statuses;

    // One upload of copy `mark`; 409 means an earlier one was stored after all, its answer lost.
    void Upload(Api& api, int mark, size_t padding) {
        const Answer a = api.Call("PUT", "/v1/save", UploadBody(StoreText(mark, padding), lastId), token);
        statuses.insert(a.status);
        if (a.status == 201) {
            lastId = a.body["id"].get<int64_t>();
            lastMark = mark;
        } else if (a.status == 409) {
            // Takes the server's newest copy as the base of the next upload; keeping the old base
            // would bring the same conflict again. Which mark that copy carries is not read here,
            // hence -1.
            lastId = a.body["newest"]["id"].get<int64_t>();
            lastMark = -1;
        }
    }
};

class FaultFixture : public testing::Test {
protected:
    void UseDatabase(const std::string& kind) {
        auto fresh = TestDatabase::Fresh(kind);
        // GTEST_SKIP only returns from this function. The test body is left out because this runs
        // inside SetUp, where it is the last call.
        if (!fresh) GTEST_SKIP() << "no PostgreSQL: run through tests/server/with_postgres.sh";
        db_ = std::move(*fresh);
    }
    // The account's newest copy is whole and at least as new as the last one acknowledged.
    void ExpectWholeNewest(Api& api, const Uploader& u) {
        const Answer a = api.Call("GET", "/v1/save", "", u.token);
        ASSERT_EQ(a.status, 200) << a.raw.substr(0, 200);
        const std::string store = a.body["store"];
        EXPECT_EQ(a.body["bytes"], store.size());
        const int mark = MarkOf(store);
        EXPECT_GE(mark, 0) << "a copy that is not whole is served";
        // Not an equality: an upload may have been stored while its answer was lost, and then the
        // newest id is above `lastId`. The uploader must have a `lastId` by now.
        EXPECT_GE(a.body["id"].get<int64_t>(), *u.lastId);
        // The mark can be compared only if the served copy is the acknowledged one and its mark is
        // known. After a 409, or when a newer copy is served, being whole is all that is asked.
        if (a.body["id"] == *u.lastId && u.lastMark >= 0) {
            EXPECT_EQ(mark, u.lastMark);
        }
    }
    TestDatabase db_;
};

class ServerFaults : public FaultFixture, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override { UseDatabase(GetParam()); }
};

class PostgresFaults : public FaultFixture {
protected:
    void SetUp() override { UseDatabase("Postgres"); }
};

TEST_P(ServerFaults, AServerKilledDuringUploadsServesTheLastWholeCopy) {
    constexpr int kDevices = 4;
    constexpr size_t kBig = size_t(1) << 20;  // a full map's save
    std::vector<Uploader> uploaders(kDevices);
    {
        ServerProcess server(db_.url);
        Api api(server.port());
        for (auto& u : uploaders) u.token = api.Register();
        std::atomic<int> stored{0};
        std::atomic<bool> killed{false};
        std::vector<std::thread> threads;
        for (auto& u : uploaders) {
            // Each thread changes only its own uploader, so these need no lock. The vector has its
            // full size before the threads start, and the main thread reads it only after joining
            // them.
            threads.emplace_back([&, port = server.port()] {
                Api own(port);
                for (int mark = 0; !killed; ++mark) {
                    u.Upload(own, mark, kBig);
                    if (u.statuses.contains(201)) ++stored;
                }
            });
        }
        while (stored < 3 * kDevices) std::this_thread::sleep_for(5ms);
        // Killed before the flag is set, so that the devices are still sending when the server
        // dies. The other way round they could all stop after a finished upload, and no status 0
        // would be seen.
        server.Kill();
        killed = true;
        for (auto& t : threads) t.join();
    }
    // Some upload was on its way when the server died (its connection failed).
    EXPECT_TRUE(std::any_of(uploaders.begin(), uploaders.end(), [](const Uploader& u) { return u.statuses.contains(0); }));
    // A new process on the same database, so what it serves is what the killed one left behind.
    ServerProcess again(db_.url);
    Api api(again.port());
    for (const auto& u : uploaders) {
        ASSERT_TRUE(u.lastId);
        ExpectWholeNewest(api, u);
        const Answer list = api.Call("GET", "/v1/saves", "", u.token);
        // The older copies are read too, since a damaged one further back would not show in the
        // newest.
        for (const auto& meta : list.body["saves"]) {
            const Answer copy = api.Call("GET", "/v1/saves/" + std::to_string(meta["id"].get<int64_t>()), "", u.token);
            EXPECT_GE(MarkOf(copy.body["store"]), 0);
        }
    }
}

// SQLite lives inside the server: only PostgreSQL can be restarted under it.
TEST_F(PostgresFaults, ADatabaseRestartedUnderLoadFailsRequestsCleanlyUntilItIsBack) {
    // Shell commands that stop and start the database, run with std::system below.
    const char* stop = std::getenv("VOLTMERE_TEST_POSTGRES_STOP");
    const char* start = std::getenv("VOLTMERE_TEST_POSTGRES_START");
    if (!stop || !start) GTEST_SKIP() << "no PostgreSQL: run through tests/server/with_postgres.sh";
    ServerProcess server(db_.url);
    constexpr int kDevices = 4;
    std::vector<Uploader> uploaders(kDevices);
    Api api(server.port());
    for (auto& u : uploaders) u.token = api.Register();
    std::atomic<bool> done{false}, restarted{false};
    // One counter for each device, as all of them must recover and not just one. Atomics cannot be
    // moved, so the vector gets its final size here.
    std::vector<std::atomic<int>> storedSinceRestart(kDevices);
    std::vector<std::thread> threads;
    for (int d = 0; d < kDevices; ++d) {
        threads.emplace_back([&, d, port = server.port()] {
            Api own(port);
            for (int mark = 0; !done; ++mark) {
                // Read before the upload, so that one begun during the outage and finished after
                // it does not count as a recovery.
                const bool after = restarted;
                uploaders[d].Upload(own, mark, 1000);
                // True only if this very upload got a 201: a 409 sets `lastMark` to -1, and a 503
                // leaves the mark of an earlier copy.
                if (after && uploaders[d].lastMark == mark) ++storedSinceRestart[d];
                std::this_thread::sleep_for(2ms);
            }
        });
    }
    // Time for some copies to be stored before the stop. With pauses of 2 ms between uploads, the
    // 500 ms that follow leave room for requests to meet the stopped database.
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(std::system(stop), 0);
    std::this_thread::sleep_for(500ms);
    ASSERT_EQ(std::system(start), 0);
    restarted = true;
    // Once it is back every device gets its copies stored again.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    const auto allStored = [&] {
        return std::all_of(storedSinceRestart.begin(), storedSinceRestart.end(), [](const auto& n) { return n > 0; });
    };
    while (!allStored() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(20ms);
    done = true;
    for (auto& t : threads) t.join();
    EXPECT_TRUE(allStored());
    for (const auto& u : uploaders) {
        EXPECT_TRUE(u.statuses.contains(503)) << "no request failed while the database was down";
        // 0 is not among them: while the database is down the server must still answer, not drop
        // the connection.
        for (const int status : u.statuses) EXPECT_TRUE(status == 201 || status == 409 || status == 503) << status;
        ExpectWholeNewest(api, u);
    }
    const Answer health = api.Call("GET", "/v1/health");
    EXPECT_EQ(health.status, 200);
}

TEST_P(ServerFaults, AConnectionCutInTheMiddleOfAnUploadStoresNothing) {
    InProcessServer server(db_.url);
    Api api(server.port());
    Uploader u;
    u.token = api.Register();
    // The one copy that must be left at the end, small and fully acknowledged.
    u.Upload(api, 1, 0);
    const std::string body = UploadBody(StoreText(2, 200000), u.lastId);
    // A plain socket, because an HTTP client would send the whole body that its Content-Length
    // announces.
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(server.port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Content-Length gives the full size but only half the body follows, so the server is still
    // waiting for the rest when the socket closes.
    const std::string request = "PUT /v1/save HTTP/1.1\r\nHost: localhost\r\nAuthorization: Bearer " + u.token +
                                "\r\nContent-Type: application/json\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body.substr(0, body.size() / 2);
    // MSG_NOSIGNAL makes a send on a broken connection return an error; otherwise SIGPIPE would
    // end the test program.
    ASSERT_EQ(send(sock, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
    // The first pause lets the server start reading the request, the second lets it notice the
    // close before the copies are listed.
    std::this_thread::sleep_for(100ms);
    close(sock);
    std::this_thread::sleep_for(100ms);
    const Answer list = api.Call("GET", "/v1/saves", "", u.token);
    ASSERT_EQ(list.body["saves"].size(), 1u) << list.raw;
    ExpectWholeNewest(api, u);
    // Asked of the database itself, so a row that the list leaves out would be found as well.
    EXPECT_EQ(db_.Count("saves"), 1);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, ServerFaults, testing::Values("Sqlite"), DatabaseName);
INSTANTIATE_TEST_SUITE_P(Postgres, ServerFaults, testing::Values("Postgres"), DatabaseName);

}  // namespace
}  // namespace cloudtest
