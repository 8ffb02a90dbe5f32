// Calendar conversions used by the sim's clock command.
#include <gtest/gtest.h>

#include "platform/os/CivilTime.h"

using namespace os;

// Ticks count 100 ns steps from the start of year 1. The round trips take in 29 February 2000, a
// leap day in a century year divisible by 400, and the last day of year 9999. They are compared as
// text, which makes a failure readable.
TEST(CivilTime, KnownInstantsAndRoundTrips) {
    EXPECT_EQ(TicksFromCivil({1, 1, 1, 0, 0, 0}), 0);
    EXPECT_EQ(TicksFromCivil({1970, 1, 1, 0, 0, 0}), kUnixEpochTicks);
    // 2024-01-01 10:00 UTC, a value the save format tests also rely on.
    EXPECT_EQ(TicksFromCivil({2024, 1, 1, 10, 0, 0}), 638397000000000000);
    for (const CivilTime t : {CivilTime{2000, 2, 29, 23, 59, 59}, CivilTime{9999, 12, 31, 0, 0, 1},
                              CivilTime{1600, 3, 1, 12, 0, 0}}) {
        EXPECT_EQ(FormatIso(CivilFromTicks(TicksFromCivil(t))), FormatIso(t));
    }
}

// A space may replace the T and the seconds may be left out, but the time itself may not. 30
// February shows that the day is checked against its month. A trailing Z is refused because the
// text stands for local time.
TEST(CivilTime, ParsesIsoLocalAndRejectsNonsense) {
    auto t = ParseIsoLocal("2026-01-01T12:00:00");
    ASSERT_TRUE(t);
    EXPECT_EQ(FormatIso(*t), "2026-01-01T12:00:00");
    EXPECT_TRUE(ParseIsoLocal("2026-01-01 12:30"));
    for (const char* bad : {"", "2026-02-30T00:00:00", "2026-13-01T00:00", "2026-01-01", "2026-01-01T25:00",
                            "2026-01-01T12:00:00Z", "yesterday"}) {
        EXPECT_FALSE(ParseIsoLocal(bad)) << bad;
    }
}
