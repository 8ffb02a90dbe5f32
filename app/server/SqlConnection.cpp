// The --db address, and reading values out of result rows.
#include "app/server/SqlConnection.h"

#include "app/server/PostgresConnection.h"
#include "app/server/SqliteConnection.h"

namespace server {

// Looks only at the scheme and connects to nothing; that waits for Connect(). SQLite gets what
// follows the 7 characters of "sqlite:", so "sqlite:a.db" means the file a.db, while PostgreSQL
// gets the whole URL.
std::unique_ptr<SqlDatabase> OpenSqlDatabase(std::string_view url, std::string& error) {
    if (url.starts_with("sqlite:")) {
        const std::string_view path = url.substr(7);
        if (path.empty()) {
            error = "--db sqlite:PATH needs a file path";
            return nullptr;
        }
        return std::make_unique<SqliteDatabase>(std::string(path));
    }
    if (url.starts_with("postgresql://") || url.starts_with("postgres://")) {
        return std::make_unique<PostgresDatabase>(std::string(url));
    }
    error = "--db must be sqlite:PATH or postgresql://USER@HOST:PORT/DATABASE, not \"" + std::string(url) + "\"";
    return nullptr;
}

// A real is taken too and cut toward zero, 2.9 to 2; NULL and text throw.
int64_t SqlInt(const SqlValue& v) {
    if (const auto* i = std::get_if<int64_t>(&v)) return *i;
    if (const auto* d = std::get_if<double>(&v)) return int64_t(*d);
    throw SqlUnavailable("the database gave no integer where one is stored");
}

// An integer is widened, which can round it beyond 2^53.
double SqlReal(const SqlValue& v) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* i = std::get_if<int64_t>(&v)) return double(*i);
    throw SqlUnavailable("the database gave no number where one is stored");
}

// The reference points into `v`, so it must not outlive the row.
const std::string& SqlText(const SqlValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    throw SqlUnavailable("the database gave no text where one is stored");
}

}  // namespace server
