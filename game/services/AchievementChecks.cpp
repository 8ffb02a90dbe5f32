// Each check names every identifier whose condition holds; nothing remembers earlier runs.
#include "game/services/AchievementChecks.h"

#include <algorithm>

#include "game/economy/Catalogue.h"

namespace game::services {
namespace {

// Maps plain game figures to lists of achievement identifiers. Each check builds a fresh list from
// its arguments alone, so a condition that still holds yields its identifier again on the next
// call, and the receiver must cope with repeats. Threshold pairs an inclusive lower limit with the
// identifier it earns; the economy check walks tables of them, while the other checks compare
// directly.
struct Threshold {
    double atLeast;
    const char* id;
};

// The better of the two upgrade tracks counts, not their sum. With LifeTimelvl 12 and
// productionlvl 55 the level is 55, which adds the identifiers for 10 and 50 but not the one for
// 100.
void AddLevelIds(const stats::BuildingType& kind, Ids& out) {
    const int32_t level = std::max(kind.LifeTimelvl, kind.productionlvl);
    if (level > 9) out.push_back("achievement_upgrade_building_to_10_lvl");
    if (level >= 50) out.push_back("achievement_upgrade_building_to_50_lvl");
    if (level >= 100) out.push_back("achievement_upgrade_building_to_100_lvl");
}

}  // namespace

// Limits are cumulative: money of 150,000 adds the first two money identifiers, smallest first.
// The order of the result is money, gain, prestige.
Ids EconomyAchievements(double money, double currentMoneyGain, int32_t prestiges) {
    static constexpr Threshold kMoney[] = {{100, "achievement_earn_your_first_100"},
                                           {100'000, "achievement_earn_your_first_100_000"},
                                           {100'000'000, "achievement_earn_your_first_100_000_000"}};
    static constexpr Threshold kGain[] = {{100, "achievement_earn_100_per_second"},
                                          {10'000, "achievement_earn_10_000_per_second"}};
    static constexpr Threshold kPrestige[] = {{1, "achievement_prestige_first_time"},
                                              {5, "achievement_prestige_5_times"},
                                              {10, "achievement_prestige_10_times"}};
    Ids out;
    for (const Threshold& t : kMoney) if (money >= t.atLeast) out.push_back(t.id);
    for (const Threshold& t : kGain) if (currentMoneyGain >= t.atLeast) out.push_back(t.id);
    for (const Threshold& t : kPrestige) if (prestiges >= t.atLeast) out.push_back(t.id);
    return out;
}

// The plants set the range of the index, and the other two lists are read only where they reach
// it. Identifiers are not merged across buildings: two buildings at level 60 add the same pair
// twice.
Ids UpgradeLevelAchievements(const stats::Catalogue& catalogue) {
    Ids out;
    for (size_t i = 0; i < catalogue.plants.size(); ++i) {
        AddLevelIds(*catalogue.plants[i], out);
        if (i < catalogue.generators.size()) AddLevelIds(*catalogue.generators[i], out);
        if (i < catalogue.offices.size()) AddLevelIds(*catalogue.offices[i], out);
    }
    return out;
}

Ids WindTurbineTapAchievements(int32_t windTurbineClicks) {
    Ids out;
    if (windTurbineClicks > 9) out.push_back("achievement_tap_10_times_on_wind_turbines");
    if (windTurbineClicks >= 100) out.push_back("achievement_tap_100_times_on_wind_turbine");
    return out;
}

// Only an entry of exactly 1 counts as unlocked. The second-island identifier is added once for
// each such entry, so three unlocked areas give three copies; index 8, the ninth entry, adds the
// special one as well.
Ids AreaAchievements(const std::vector<int32_t>& unlockedAreas) {
    Ids out;
    for (size_t n = 0; n < unlockedAreas.size(); ++n) {
        if (unlockedAreas[n] != 1) continue;
        out.push_back("achievement_unlock_second_island");
        if (n == 8) out.push_back("achievement_unlock_special_island");
    }
    // Needs at least eight entries equal to 1, wherever they stand in the list.
    if (std::count(unlockedAreas.begin(), unlockedAreas.end(), 1) > 7) out.push_back("achievement_unlock_all_islands");
    return out;
}

// Returns one identifier at most. How the technology was paid for matters as much as its number:
// technology 1 bought with research points gives nothing, and technologies 2 and 3 give nothing
// either way.
Ids ResearchAchievements(int32_t technology, bool withResearchPoints) {
    if (technology == 1 && !withResearchPoints) return {"achievement_research_first_technology"};
    if (technology > 3 && withResearchPoints) return {"achievement_research_5__technologies"};
    return {};
}

Ids ResearchRefreshAchievements(bool everyTechnologyResearched) {
    if (everyTechnologyResearched) return {"achievement_research_all_technologies"};
    return {};
}

}  // namespace game::services
