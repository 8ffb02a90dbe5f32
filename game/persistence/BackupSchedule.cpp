// The backup routine: one snapshot per 10 minutes of game time.
#include "game/persistence/BackupSchedule.h"

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/SaveBackups.h"

namespace persistence {

// Backs up the store's committed entries, from an endless timed routine or on request before a
// prestige reset. Both paths end in TakeBackup, which also returns true without a preference store
// or clock, so true does not prove that a backup exists.
bool TakeBackup(engine::Engine& engine) {
    const engine::Services& services = engine.services();
    if (services.dataFolder.empty() || !services.prefs || !services.clock) return true;
    const os::Status taken =
        SaveBackups(services.dataFolder, *services.clock).Take(services.prefs->CommittedEntries());
    if (!taken.ok) engine::Log::Error("backup not written: {}", taken.message);
    return taken.ok;
}

void BackupSchedule::Start() { StartRoutine(TakeBackups()); }

engine::Routine BackupSchedule::TakeBackups() {
    for (;;) {
        // Waiting first puts 600 seconds before the first backup.
        co_await engine::Wait(kIntervalSeconds);
        TakeBackup(engine());
    }
}

bool BackupSchedule::TakeBackupBeforePrestigeReset(engine::Engine& engine) { return TakeBackup(engine); }

}  // namespace persistence
