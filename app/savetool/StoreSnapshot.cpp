// Copying the store and its journal aside, and removing the copy afterwards.
#include "app/savetool/StoreSnapshot.h"

#include <stdlib.h>

#include <system_error>

namespace app {

namespace fs = std::filesystem;

StoreSnapshot::~StoreSnapshot() {
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
}

bool StoreSnapshot::Take(const fs::path& store, std::string& error) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "voltmere-show-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) {
        error = "cannot make a temporary folder to read " + store.string() + " from";
        return false;
    }
    folder_ = pattern;
    copy_ = folder_ / store.filename();
    for (const char* suffix : {"", "-wal", "-journal"}) {
        const fs::path from = store.string() + suffix;
        if (*suffix && !fs::exists(from, ec)) continue;
        const fs::path to = copy_.string() + suffix;
        if (!fs::copy_file(from, to, ec)) {
            error = from.string() + ": cannot be read (" + ec.message() + ")";
            return false;
        }
        // The copy keeps the original's mode; it must be writable for SQLite to open it.
        fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    }
    return true;
}

}  // namespace app
