// The pool of database connections: bounded, and emptied when the database goes away.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "app/server/ConnectionPool.h"

namespace server {
namespace {

// Connections that only count themselves; a statement "fail" fails as a lost database would.
struct Counts {
    std::atomic<int> open{0}, most{0}, made{0};
};

class CountingConnection : public SqlConnection {
public:
    explicit CountingConnection(Counts& counts) : counts_(counts) {
        ++counts_.made;
        const int now = ++counts_.open;
        // Keeps a running maximum without a lock. A failed exchange reloads `most`, so the loop
        // goes on only while this thread's number is still larger: if 3 is stored first, the
        // thread holding 2 then reads 3 and leaves.
        int most = counts_.most;
        while (now > most && !counts_.most.compare_exchange_weak(most, now)) {
        }
    }
    ~CountingConnection() override { --counts_.open; }
    const SqlDialect& Dialect() const override { return kDialect; }
    void Begin() override {}
    void Commit() override {}
    void Rollback() override {}

protected:
    std::vector<SqlRow> Execute(std::string_view sql, const std::vector<SqlValue>&) override {
        if (sql == "fail") throw SqlUnavailable("the database went away");
        // Holds the connection for a while so that requests overlap; if work ended at once, one
        // connection could serve them all and the bound would not be tried.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return {};
    }

private:
    static constexpr SqlDialect kDialect{"", "", ""};
    Counts& counts_;
};

class CountingDatabase : public SqlDatabase {
public:
    explicit CountingDatabase(Counts& counts) : counts_(counts) {}
    std::unique_ptr<SqlConnection> Connect() override { return std::make_unique<CountingConnection>(counts_); }

private:
    Counts& counts_;
};

TEST(ConnectionPool, NeverOpensMoreThanItsBoundAndStartsAfreshAfterAFailure) {
    // Declared before the pool so that it is destroyed after it: the connections count themselves
    // down through a reference to it.
    Counts counts;
    ConnectionPool pool(std::make_unique<CountingDatabase>(counts));
    std::vector<std::thread> requests;
    // Holds the threads back until all are created, so that they ask for connections together.
    std::atomic<bool> go{false};
    for (int i = 0; i < 3 * int(ConnectionPool::kMaxOpen); ++i) {
        requests.emplace_back([&] {
            while (!go) std::this_thread::yield();
            pool.With([](SqlConnection& c) { c.Run("work"); });
        });
    }
    go = true;
    for (auto& t : requests) t.join();
    EXPECT_LE(counts.most, int(ConnectionPool::kMaxOpen));
    EXPECT_GT(counts.open, 1);  // kept for the next requests

    EXPECT_THROW(pool.With([](SqlConnection& c) { c.Run("fail"); }), SqlUnavailable);
    EXPECT_EQ(counts.open, 0) << "the idle connections of a database that went away are kept";
    // How many were made so far depends on the threads' timing, so only the difference is checked:
    // one new connection, not a reused one.
    const int made = counts.made;
    pool.With([](SqlConnection& c) { c.Run("work"); });
    EXPECT_EQ(counts.made, made + 1);
    EXPECT_EQ(counts.open, 1);
}

}  // namespace
}  // namespace server
