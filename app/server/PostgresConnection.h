// The cloud save database in PostgreSQL (--db postgresql://...): any number of server
// processes share it, since the servers keep nothing of their own between requests.
#pragma once

#include <string>

#include "app/server/SqlConnection.h"

namespace server {

class PostgresDatabase : public SqlDatabase {
public:
    explicit PostgresDatabase(std::string url) : url_(std::move(url)) {}
    std::unique_ptr<SqlConnection> Connect() override;

private:
    std::string url_;
};

}  // namespace server
