// Open database connections kept for the next request. A connection that failed is dropped,
// not kept, so once the database is back the next request connects afresh.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "app/server/SqlConnection.h"

namespace server {

class ConnectionPool {
public:
    explicit ConnectionPool(std::unique_ptr<SqlDatabase> database) : database_(std::move(database)) {}

    // Runs `work` on a connection of the pool (a new one when none is idle). Throws
    // SqlUnavailable when the database cannot be reached or `work` failed on it.
    void With(const std::function<void(SqlConnection&)>& work);

    // Runs `work` in one write transaction: all of it is stored or none.
    void InTransaction(const std::function<void(SqlConnection&)>& work);

private:
    std::unique_ptr<SqlConnection> Take();
    void Give(std::unique_ptr<SqlConnection> connection);

    std::unique_ptr<SqlDatabase> database_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
};

}  // namespace server
