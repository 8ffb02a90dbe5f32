// The start paths of a saved game. Until the economy keys are read back, a saved game starts
// from the declared values and nothing in the store is touched, so no save is lost.
#include "engine/log/Log.h"
#include "game/economy/StatsManager.h"

namespace game {

void StatsManager::LoadResetData() {
    engine::Log::Warn("StatsManager: prestige restart without a stats restore; starting from the declared values");
    STATS_LOADED = true;
}

void StatsManager::LoadTime() { secondsDifference = 0; }

void StatsManager::LoadData() {
    engine::Log::Warn("StatsManager: saved economy not read; starting from the declared values");
    STATS_LOADED = true;
}

}  // namespace game
