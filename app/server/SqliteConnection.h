// The cloud save database in one SQLite file (--db sqlite:PATH): a server on one machine
// with nothing else to run. Write-ahead journal with full sync, so a killed server loses no
// committed copy and never shows half a transaction.
#pragma once

#include <mutex>
#include <string>

#include "app/server/SqlConnection.h"

namespace server {

class SqliteDatabase : public SqlDatabase {
public:
    explicit SqliteDatabase(std::string file) : file_(std::move(file)) {}
    std::unique_ptr<SqlConnection> Connect() override;

private:
    std::string file_;
    // Writers of this process queue here rather than in SQLite's busy wait, which sleeps
    // up to 100 ms at a time (another process still waits there).
    std::mutex writers_;
};

}  // namespace server
