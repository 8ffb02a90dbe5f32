// The cloud save tables, created and brought up to date by the server itself when it starts.
#pragma once

#include "app/server/ConnectionPool.h"

namespace server {

// Applies every step the database lacks (a database of a newer schema is refused), in one transaction, one server at a time.
// Throws SqlUnavailable (with what is wrong) when it cannot.
void MigrateCloudSchema(ConnectionPool& pool);

}  // namespace server
