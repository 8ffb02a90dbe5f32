// Open database connections kept for the next request, at most kMaxOpen at once: requests
// beyond that wait for one, so the database never sees more than that from one server. A
// connection that failed is dropped, with the idle ones, so once the database is back the
// next requests connect afresh.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "app/server/SqlConnection.h"

namespace server {

class ConnectionPool {
public:
    static constexpr size_t kMaxOpen = 64;

    explicit ConnectionPool(std::unique_ptr<SqlDatabase> database) : database_(std::move(database)) {}

    // Runs `work` on a connection of the pool (a new one when none is idle). Throws
    // SqlUnavailable when the database cannot be reached or `work` failed on it.
    void With(const std::function<void(SqlConnection&)>& work);

    // Runs `work` in one write transaction: all of it is stored or none.
    void InTransaction(const std::function<void(SqlConnection&)>& work);

private:
    std::unique_ptr<SqlConnection> Take();
    void Give(std::unique_ptr<SqlConnection> connection);
    // `connection` failed: it and the idle ones are closed.
    void Drop(std::unique_ptr<SqlConnection> connection);

    std::unique_ptr<SqlDatabase> database_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
    size_t open_ = 0;  // idle and in use
};

}  // namespace server
