// Rotating backups of the whole store: each a store text (game/persistence/StoreText.h) in
// "backups/" beside prefs.db, written to a temporary file, flushed and renamed into place;
// only the newest ten of each game are kept (game/persistence/GameId.h), so a new game never
// rotates another game's away. See docs/saves.md.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "platform/os/DeviceClock.h"
#include "platform/os/Status.h"

namespace persistence {

struct BackupInfo {
    int number = 0;  // 1 is the newest
    std::filesystem::path file;
    os::Ticks takenUtc = 0;
    uintmax_t bytes = 0;
    std::string gameId;  // empty: a store without an id
};

class SaveBackups {
public:
    static constexpr int kKept = 10;
    static constexpr const char* kFolderName = "backups";

    // `dataFolder` holds prefs.db; the clock names the backups.
    SaveBackups(const std::filesystem::path& dataFolder, const os::DeviceClock& clock);

    // Writes `entries` as the newest backup, then removes all but the newest kKept of the same
    // game. On failure the backups are as they were.
    os::Status Take(const std::vector<engine::PrefEntry>& entries) const;
    // Newest first, every game's.
    std::vector<BackupInfo> List() const;
    // Reads backup `number` and checks it as anything that is to replace the save is checked
    // (persistence::ReadReplacementStoreFile).
    bool Read(int number, std::vector<engine::PrefEntry>& out, std::string& error) const;
    // The newest backup that passes the same check and holds a game that was saved (it has "DateString"):
    // the way back to offer when the store is lost or damaged. False when there is none.
    bool ReadNewestSavedGame(std::vector<engine::PrefEntry>& out, BackupInfo& found) const;
    // The committed store becomes a backup (unless it is empty), then the store holds exactly
    // `entries`, saved in one write. False with a message, and the store untouched, when the
    // backup cannot be written.
    bool ReplaceStore(engine::PreferenceStore& store, const std::vector<engine::PrefEntry>& entries,
                      std::string& error) const;

    const std::filesystem::path& Folder() const { return folder_; }

private:
    void RemoveBeyondKept(const std::string& gameId) const;

    std::filesystem::path folder_;
    const os::DeviceClock& clock_;
};

// Run while no game runs: the store holds exactly `entries`, the save it replaces becoming a
// backup first when there is a folder for backups (`dataFolder` empty: none). Logged on failure.
void ReplaceSave(engine::PreferenceStore& store, const std::filesystem::path& dataFolder, const os::DeviceClock& clock,
                 const std::vector<engine::PrefEntry>& entries);

// "2026-01-01 12:00:00 UTC".
std::string FormatBackupTime(os::Ticks utc);

}  // namespace persistence
