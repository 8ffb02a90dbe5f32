#include "app/server/ConnectionPool.h"

namespace server {

std::unique_ptr<SqlConnection> ConnectionPool::Take() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return !idle_.empty() || open_ < kMaxOpen; });
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return connection;
    }
    ++open_;
    lock.unlock();
    try {
        return database_->Connect();
    } catch (...) {
        Drop(nullptr);
        throw;
    }
}

void ConnectionPool::Give(std::unique_ptr<SqlConnection> connection) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    freed_.notify_one();
}

void ConnectionPool::Drop(std::unique_ptr<SqlConnection> connection) {
    std::vector<std::unique_ptr<SqlConnection>> closing;
    {
        std::lock_guard lock(mutex_);
        // When the database went away the idle ones are dead too.
        closing.swap(idle_);
        open_ -= closing.size() + 1;
    }
    freed_.notify_all();
    connection.reset();  // closed outside the lock
}

void ConnectionPool::With(const std::function<void(SqlConnection&)>& work) {
    auto connection = Take();
    try {
        work(*connection);
    } catch (...) {
        Drop(std::move(connection));  // with whatever it was doing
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
