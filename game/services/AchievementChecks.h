// The achievement conditions: which identifiers each check queues, in the order it queues them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game::stats {
class Catalogue;
}

namespace game::services {

using Ids = std::vector<std::string>;

// The periodic economy check: money, money per second and the prestige count.
Ids EconomyAchievements(double money, double currentMoneyGain, int32_t prestiges);
// The end of every upgrade-price update: plants, generators and offices by index.
Ids UpgradeLevelAchievements(const stats::Catalogue& catalogue);
// A wind turbine renewed by a tap, after the count was raised.
Ids WindTurbineTapAchievements(int32_t windTurbineClicks);
// The end of the unlocked-area refresh.
Ids AreaAchievements(const std::vector<int32_t>& unlockedAreas);
// A technology researched: technology 1 is paid with money, those above 3 with research points.
Ids ResearchAchievements(int32_t technology, bool withResearchPoints);
// The research-complete refresh.
Ids ResearchRefreshAchievements(bool everyTechnologyResearched);

}  // namespace game::services
