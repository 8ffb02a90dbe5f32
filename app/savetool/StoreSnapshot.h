// A private copy of the preference store for reading it: the store's file and any journal
// beside it are copied into a fresh temporary folder, and only the copy is ever opened.
// Opening a SQLite file can change it (a fresh file gets a schema, a journal is replayed, the
// journal mode is switched), and a read-only connection to a WAL store would create files
// beside it; a copy changes no byte of the player's save, and a read-only store reads as well.
#pragma once

#include <filesystem>
#include <string>

namespace app {

class StoreSnapshot {
public:
    StoreSnapshot() = default;
    ~StoreSnapshot();
    StoreSnapshot(const StoreSnapshot&) = delete;
    StoreSnapshot& operator=(const StoreSnapshot&) = delete;

    // Copies `store` (and its "-wal" or "-journal" file if present). False with a message.
    bool Take(const std::filesystem::path& store, std::string& error);
    const std::filesystem::path& copy() const { return copy_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path copy_;
};

}  // namespace app
