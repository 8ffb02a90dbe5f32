// Takes a backup of the store every 10 minutes of play (game time), and on request before a
// prestige reset. Does nothing while the store lives in memory only (no data folder).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Engine;
}

namespace persistence {

class BackupSchedule : public engine::Component {
public:
    static constexpr double kIntervalSeconds = 600;

    // Starts the 10-minute routine.
    void Start() override;

    // A backup of what the store last made durable; false (logged) when it cannot be written.
    // The prestige reset calls it before it clears anything, after its own full save, so the
    // backup holds the game as the player last saw it.
    static bool TakeBackupBeforePrestigeReset(engine::Engine& engine);

private:
    engine::Routine TakeBackups();
};

// The one place the game writes a backup: the store's committed entries into the backup
// folder of services().dataFolder. False (logged) when it cannot; true with nothing done
// while the store is in memory only.
bool TakeBackup(engine::Engine& engine);

}  // namespace persistence
