// One connection to the cloud save database, whichever database it is. The cloud store
// speaks to both through this, so every query and transaction is written once; the two
// implementations (SqliteConnection, PostgresConnection) only carry values in and out.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace server {

// NULL, an integer, a real number or a text: all the schema holds.
using SqlValue = std::variant<std::monostate, int64_t, double, std::string>;
using SqlRow = std::vector<SqlValue>;

// The database cannot be reached or refused a statement: the request fails with 503 and the
// connection is dropped, so the next request opens a fresh one.
class SqlUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The few places where the two databases' SQL differs.
struct SqlDialect {
    std::string_view idColumn;     // an integer key the database numbers itself
    std::string_view forUpdate;    // appended to a SELECT that locks its rows until commit
    std::string_view schemaLock;   // run first in the migration transaction ("" when none)
};

class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual const SqlDialect& Dialect() const = 0;
    // A transaction that may write.
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // One statement with parameters $1..$n; the rows it returns. Throws SqlUnavailable.
    std::vector<SqlRow> Run(std::string_view sql, const std::vector<SqlValue>& params = {}) {
        return Execute(sql, params);
    }

protected:
    virtual std::vector<SqlRow> Execute(std::string_view sql, const std::vector<SqlValue>& params) = 0;
};

// Opens new connections to one database (a pool holds the open ones).
class SqlDatabase {
public:
    virtual ~SqlDatabase() = default;
    virtual std::unique_ptr<SqlConnection> Connect() = 0;
};

// "sqlite:PATH" or "postgresql://..." (also "postgres://..."); null with a message otherwise.
std::unique_ptr<SqlDatabase> OpenSqlDatabase(std::string_view url, std::string& error);

// Reading values the schema guarantees.
int64_t SqlInt(const SqlValue& v);
double SqlReal(const SqlValue& v);
const std::string& SqlText(const SqlValue& v);

}  // namespace server
