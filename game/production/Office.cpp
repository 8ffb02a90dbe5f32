// Base of the eight offices: each counts itself in its kind's counter while it is in play;
// the economy manager sells through the counted offices.
#include "game/production/Office.h"

#include "game/economy/StatsManager.h"

namespace game {

void Office::Start() {
    StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    stats->*amount_ += 1;
    counted_ = true;
}

void Office::OnDestroy() {
    Building::OnDestroy();
    StatsManager* stats = StatsManager::Instance.get();
    if (!stats || !counted_) return;
    stats->*amount_ -= 1;
    counted_ = false;
}

}  // namespace game
