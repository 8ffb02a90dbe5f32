// What each achievement check queues, in order, for the cases at the edges of its table.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/economy/Catalogue.h"
#include "game/services/AchievementChecks.h"
#include "game/services/SocialPlatforms.h"

using namespace game::services;

// The limits are inclusive: 100, 100000 and 1e8 for money, 100 and 10000 for the gain per second,
// and 1, 5 and 10 for prestiges. 99.99 earns nothing, while exactly 1e8 earns all three for money.
TEST(AchievementChecks, Economy) {
    struct Case {
        double money, gain;
        int32_t prestiges;
        // Compared element by element, so the order counts: money first, then gain, then
        // prestiges, each from the lowest limit up.
        Ids expected;
    };
    const Case cases[] = {
        {99.99, 99.99, 0, {}},
        {150'000, 0, 0, {"achievement_earn_your_first_100", "achievement_earn_your_first_100_000"}},
        {1e8, 10'000, 0,
         {"achievement_earn_your_first_100", "achievement_earn_your_first_100_000",
          "achievement_earn_your_first_100_000_000", "achievement_earn_100_per_second",
          "achievement_earn_10_000_per_second"}},
        {0, 100, 5, {"achievement_earn_100_per_second", "achievement_prestige_first_time", "achievement_prestige_5_times"}},
        {0, 0, 10, {"achievement_prestige_first_time", "achievement_prestige_5_times", "achievement_prestige_10_times"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EconomyAchievements(c.money, c.gain, c.prestiges), c.expected) << c.money << " " << c.prestiges;
    }
}

TEST(AchievementChecks, WindTurbineTaps) {
    EXPECT_EQ(WindTurbineTapAchievements(9), Ids{});
    EXPECT_EQ(WindTurbineTapAchievements(10), Ids{"achievement_tap_10_times_on_wind_turbines"});
    const Ids both{"achievement_tap_10_times_on_wind_turbines", "achievement_tap_100_times_on_wind_turbine"};
    EXPECT_EQ(WindTurbineTapAchievements(100), both);
    // Past a limit the ids are queued again at every check; the function keeps no memory of what
    // it has already reported.
    EXPECT_EQ(WindTurbineTapAchievements(101), both);
}

TEST(AchievementChecks, AreasCountTheSpecialOne) {
    // Eight of nine flags are set, the last being the special area and index 7 the one left at 0.
    const std::vector<int32_t> eight{1, 1, 1, 1, 1, 1, 1, 0, 1};
    // The parentheses ask for eight copies: each open area queues this id once, the special one
    // included. The special id and the id for all areas follow, the latter although index 7 is
    // still closed.
    Ids expected(8, "achievement_unlock_second_island");
    expected.push_back("achievement_unlock_special_island");
    expected.push_back("achievement_unlock_all_islands");
    EXPECT_EQ(AreaAchievements(eight), expected);
    // Seven open areas without the special one give seven copies and nothing more.
    EXPECT_EQ(AreaAchievements({1, 1, 1, 1, 1, 1, 1, 0, 0}), Ids(7, "achievement_unlock_second_island"));
    EXPECT_EQ(AreaAchievements(std::vector<int32_t>(9, 0)), Ids{});
}

TEST(AchievementChecks, Research) {
    EXPECT_EQ(ResearchAchievements(1, false), Ids{"achievement_research_first_technology"});
    EXPECT_EQ(ResearchAchievements(3, true), Ids{});
    // With the flag set, the id for five technologies comes at a count of 4, and 3 gives nothing.
    EXPECT_EQ(ResearchAchievements(4, true), Ids{"achievement_research_5__technologies"});
    EXPECT_EQ(ResearchRefreshAchievements(true), Ids{"achievement_research_all_technologies"});
    EXPECT_EQ(ResearchRefreshAchievements(false), Ids{});
}

TEST(AchievementChecks, UpgradeLevelsOfEveryFamily) {
    game::stats::Catalogue stats;
    EXPECT_EQ(UpgradeLevelAchievements(stats), Ids{});
    // A level earns every limit it has reached, so 10 gives one id, 50 gives two and 100 gives
    // three, six in all. Production and lifetime levels both count. The expected list starts with
    // the generator, then the office, then the plant, the reverse of the order set here.
    stats.plants[14]->productionlvl = 10;
    stats.offices[7]->LifeTimelvl = 50;
    stats.generators[4]->productionlvl = 100;
    EXPECT_EQ(UpgradeLevelAchievements(stats),
              (Ids{"achievement_upgrade_building_to_10_lvl", "achievement_upgrade_building_to_50_lvl",
                   "achievement_upgrade_building_to_100_lvl", "achievement_upgrade_building_to_10_lvl",
                   "achievement_upgrade_building_to_50_lvl", "achievement_upgrade_building_to_10_lvl"}));
}

TEST(AchievementChecks, ScoreTruncatesAndSaturates) {
    // A double beyond the int64 range, or one that is not a number, has no defined conversion in
    // C++, so these cases must be caught before the cast. Ordinary values are cut towards zero:
    // -2.7 becomes -2, not -3.
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(SocialPlatforms::ScoreOf(150'000.9), 150'000);
    EXPECT_EQ(SocialPlatforms::ScoreOf(1e30), kMax);
    EXPECT_EQ(SocialPlatforms::ScoreOf(std::numeric_limits<double>::infinity()), kMax);
    EXPECT_EQ(SocialPlatforms::ScoreOf(std::nan("")), 0);
    EXPECT_EQ(SocialPlatforms::ScoreOf(-2.7), -2);
}
