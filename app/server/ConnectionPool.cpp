#include "app/server/ConnectionPool.h"

namespace server {

namespace {
constexpr size_t kMaxIdle = 64;  // one per worker thread (CloudRoutes' kWorkerThreads)
}

std::unique_ptr<SqlConnection> ConnectionPool::Take() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
    }
    return database_->Connect();
}

void ConnectionPool::Give(std::unique_ptr<SqlConnection> connection) {
    std::lock_guard lock(mutex_);
    if (idle_.size() < kMaxIdle) idle_.push_back(std::move(connection));
}

void ConnectionPool::With(const std::function<void(SqlConnection&)>& work) {
    auto connection = Take();
    try {
        work(*connection);
    } catch (const SqlUnavailable&) {
        // This one is dropped with whatever it was doing, and the idle ones too: when the
        // database went away, they are all dead.
        std::lock_guard lock(mutex_);
        idle_.clear();
        throw;
    }
    Give(std::move(connection));
}

void ConnectionPool::InTransaction(const std::function<void(SqlConnection&)>& work) {
    With([&](SqlConnection& c) {
        c.Begin();
        try {
            work(c);
        } catch (...) {
            try {
                c.Rollback();
            } catch (const SqlUnavailable&) {
                // The connection is lost anyway; the database rolls back on its own.
            }
            throw;
        }
        c.Commit();
    });
}

}  // namespace server
