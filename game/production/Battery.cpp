// A battery: counted while in play; the economy manager adds each one's capacity to the storage.
#include "game/production/Battery.h"

#include "game/economy/StatsManager.h"
#include "game/ui/GUI.h"

namespace game {

void Battery::Start() {
    StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    stats->batteryAmount += 1;
    counted_ = true;
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) gui->UpdateTexts(Voltmere::GUI::kPowerText);
}

void Battery::OnDestroy() {
    Building::OnDestroy();
    StatsManager* stats = StatsManager::Instance.get();
    if (!stats || !counted_) return;
    stats->batteryAmount -= 1;
    counted_ = false;
}

}  // namespace game
