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

// What the player has done so far, as the achievements count it.
struct Deeds {
    double money = 0, currentMoneyGain = 0;
    int32_t prestiges = 0;
    int32_t highestLevel = 0;  // of a plant, generator or office line
    int32_t windTurbineClicks = 0;
    int32_t researched = 0, technologies = 0;  // technologies researched, of how many
    int32_t unlockedAreas = 0;
    bool specialArea = false;
};

// One achievement as the achievements screen lists it: how far the player has come towards
// the mark it needs.
struct AchievementProgress {
    const char* id;
    double progress, target;
};

// Every achievement in the order of the checks, earned or not.
std::vector<AchievementProgress> AchievementsProgress(const Deeds& deeds);
// The highest lifetime or production level of the kinds the level achievements count.
int32_t HighestUpgradeLevel(const stats::Catalogue& catalogue);

}  // namespace game::services
