// Each check names every identifier whose condition holds; nothing remembers earlier runs.
#include "game/services/AchievementChecks.h"

#include <algorithm>

#include "game/economy/Catalogue.h"

namespace game::services {
namespace {

// Turns game figures passed in by the caller into achievement ids. Numeric marks sit in threshold
// tables that both the checks and AchievementsProgress read, so changing a number there moves the
// award and the displayed target together. The checks compare inclusively and return ids in table
// order, while AchievementsProgress lists every mark whether reached or not. No state is kept
// between calls, and a result may hold the same id more than once, so a caller must accept
// repeats.
struct Threshold {
    double atLeast;
    const char* id;
};

constexpr Threshold kMoney[] = {{100, "achievement_earn_your_first_100"},
                                {100'000, "achievement_earn_your_first_100_000"},
                                {100'000'000, "achievement_earn_your_first_100_000_000"}};
constexpr Threshold kGain[] = {{100, "achievement_earn_100_per_second"}, {10'000, "achievement_earn_10_000_per_second"}};
constexpr Threshold kPrestige[] = {{1, "achievement_prestige_first_time"},
                                   {5, "achievement_prestige_5_times"},
                                   {10, "achievement_prestige_10_times"}};
// "Above 9" is at least 10.
constexpr Threshold kLevel[] = {{10, "achievement_upgrade_building_to_10_lvl"},
                                {50, "achievement_upgrade_building_to_50_lvl"},
                                {100, "achievement_upgrade_building_to_100_lvl"}};
constexpr Threshold kTaps[] = {{10, "achievement_tap_10_times_on_wind_turbines"},
                               {100, "achievement_tap_100_times_on_wind_turbine"}};
constexpr const char* kFirstTechnology = "achievement_research_first_technology";
constexpr const char* kFiveTechnologies = "achievement_research_5__technologies";
constexpr const char* kAllTechnologies = "achievement_research_all_technologies";
constexpr const char* kSecondIsland = "achievement_unlock_second_island";
constexpr const char* kSpecialIsland = "achievement_unlock_special_island";
constexpr const char* kAllIslands = "achievement_unlock_all_islands";
// Serves both as the count AreaAchievements needs and as the target shown by AchievementsProgress.
constexpr int32_t kAreasForAll = 8;

// The better of the two levels counts, not their sum: lifetime 12 with production 3 gives 12.
int32_t LevelOf(const stats::BuildingType& kind) { return std::max(kind.LifeTimelvl, kind.productionlvl); }

void AddLevelIds(const stats::BuildingType& kind, Ids& out) {
    // A kind at level 50 adds the ids for 10 and 50. Several kinds past the same mark each add its
    // id again.
    for (const Threshold& t : kLevel) if (LevelOf(kind) >= t.atLeast) out.push_back(t.id);
}

// N is deduced from the table, so a row added to a table is listed without any change here.
template <size_t N>
void AddProgress(const Threshold (&table)[N], double progress, std::vector<AchievementProgress>& out) {
    for (const Threshold& t : table) out.push_back({t.id, progress, t.atLeast});
}

}  // namespace

Ids EconomyAchievements(double money, double currentMoneyGain, int32_t prestiges) {
    Ids out;
    for (const Threshold& t : kMoney) if (money >= t.atLeast) out.push_back(t.id);
    for (const Threshold& t : kGain) if (currentMoneyGain >= t.atLeast) out.push_back(t.id);
    for (const Threshold& t : kPrestige) if (prestiges >= t.atLeast) out.push_back(t.id);
    return out;
}

Ids UpgradeLevelAchievements(const stats::Catalogue& catalogue) {
    Ids out;
    // The plants set the number of rounds; the bounds checks allow the generator and office lists
    // to be shorter.
    for (size_t i = 0; i < catalogue.plants.size(); ++i) {
        AddLevelIds(*catalogue.plants[i], out);
        if (i < catalogue.generators.size()) AddLevelIds(*catalogue.generators[i], out);
        if (i < catalogue.offices.size()) AddLevelIds(*catalogue.offices[i], out);
    }
    return out;
}

Ids WindTurbineTapAchievements(int32_t windTurbineClicks) {
    Ids out;
    for (const Threshold& t : kTaps) if (windTurbineClicks >= t.atLeast) out.push_back(t.id);
    return out;
}

Ids AreaAchievements(const std::vector<int32_t>& unlockedAreas) {
    Ids out;
    for (size_t n = 0; n < unlockedAreas.size(); ++n) {
        // Only the value 1 counts as unlocked. Each such entry adds the second island id, so three
        // unlocked areas add it three times.
        if (unlockedAreas[n] != 1) continue;
        out.push_back(kSecondIsland);
        // Index 8 is reached only when the list has at least nine entries.
        if (n == 8) out.push_back(kSpecialIsland);
    }
    if (std::count(unlockedAreas.begin(), unlockedAreas.end(), 1) >= kAreasForAll) out.push_back(kAllIslands);
    return out;
}

Ids ResearchAchievements(int32_t technology, bool withResearchPoints) {
    // The payment matters as well as the number: technology 1 bought with research points, or
    // technology 2 or 3 however paid, yields an empty list.
    if (technology == 1 && !withResearchPoints) return {kFirstTechnology};
    if (technology > 3 && withResearchPoints) return {kFiveTechnologies};
    return {};
}

Ids ResearchRefreshAchievements(bool everyTechnologyResearched) {
    if (everyTechnologyResearched) return {kAllTechnologies};
    return {};
}

int32_t HighestUpgradeLevel(const stats::Catalogue& catalogue) {
    // Starting from 0 makes an empty catalogue report level 0.
    int32_t highest = 0;
    const auto raise = [&highest](const auto& kinds) {
        for (const auto* kind : kinds) highest = std::max(highest, LevelOf(*kind));
    };
    raise(catalogue.plants);
    raise(catalogue.generators);
    raise(catalogue.offices);
    return highest;
}

std::vector<AchievementProgress> AchievementsProgress(const Deeds& d) {
    std::vector<AchievementProgress> out;
    // Progress is passed on unclamped: money of 250 is listed as 250 towards 100.
    AddProgress(kMoney, d.money, out);
    AddProgress(kGain, d.currentMoneyGain, out);
    AddProgress(kPrestige, d.prestiges, out);
    AddProgress(kLevel, d.highestLevel, out);
    AddProgress(kTaps, d.windTurbineClicks, out);
    // The research marks count technologies: the first (bought with money), five, and all.
    out.push_back({kFirstTechnology, double(d.researched), 1});
    out.push_back({kFiveTechnologies, double(d.researched), 5});
    // The target comes from the caller and is 0 in a default Deeds, so check it before dividing by
    // it.
    out.push_back({kAllTechnologies, double(d.researched), double(d.technologies)});
    out.push_back({kSecondIsland, double(d.unlockedAreas), 1});
    // A yes-or-no deed is expressed as 1 or 0 towards a target of 1, to fit the same record as the
    // counted ones.
    out.push_back({kSpecialIsland, d.specialArea ? 1.0 : 0.0, 1});
    out.push_back({kAllIslands, double(d.unlockedAreas), kAreasForAll});
    return out;
}

}  // namespace game::services
