// Base of the three research centres: research points once a second from the kind's record.
#include "game/production/ResearchCenter.h"

#include "game/economy/StatsManager.h"

namespace game {

void ResearchCenter::Start() { StartRoutine(Research()); }

engine::Routine ResearchCenter::Research() {
    for (;;) {
        co_await engine::Wait(1.0);
        if (StatsManager* stats = StatsManager::Instance.get())
            stats->AddResearchPoints((stats->*record_).resPointsProduction);
    }
}

}  // namespace game
