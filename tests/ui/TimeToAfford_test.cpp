// The wait a buy shows before its price is covered: rounded up into one compact unit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/ui/TimeToAfford.h"

namespace game::ui {
namespace {

struct DurationCase {
    double seconds;
    const char* shown;
};

TEST(TimeToAfford, CompactDurationRoundsUpIntoOneUnit) {
    // Rounding up can carry into the next unit: 59.5 s becomes 60 s and reads 1 MIN, 3599 s
    // becomes 60 minutes and reads 1 H. Days are the largest unit, so 1500 of them are shortened
    // to 1.50k.
    const DurationCase cases[] = {
        {0.2, "1 S"},     {45, "45 S"},      {59.5, "1 MIN"},  {60, "1 MIN"},   {61, "2 MIN"},
        {719, "12 MIN"},  {3599, "1 H"},     {3601, "2 H"},    {86399, "1 D"},  {172800, "2 D"},
        {86400.0 * 1500, "1.50k D"},
    };
    for (const DurationCase& c : cases) EXPECT_EQ(CompactDuration(c.seconds), c.shown) << c.seconds << " s";
}

TEST(TimeToAfford, SecondsFromWhatIsMissingAndTheGain) {
    // 600 is missing at a gain of 2 a second, hence 300 s.
    EXPECT_DOUBLE_EQ(SecondsToAfford(100, 700, 2), 300);
    EXPECT_EQ(SecondsToAfford(700, 700, 0), 0) << "covered: no wait, whatever the gain";
    EXPECT_TRUE(std::isinf(SecondsToAfford(0, 700, 0)));
    EXPECT_TRUE(std::isinf(SecondsToAfford(0, 700, -5))) << "a loss never gets there";
    // NaN compares false with everything, so a plain test for a gain of zero or less would let it
    // through.
    EXPECT_TRUE(std::isinf(SecondsToAfford(0, 700, std::nan(""))));
}

}  // namespace
}  // namespace game::ui
