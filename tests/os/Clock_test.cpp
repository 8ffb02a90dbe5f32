// The device clocks: the system's time-zone rules and the hand-moved clock of tests and sim.
#include <time.h>

#include <gtest/gtest.h>

#include "os/TestSupport.h"
#include "platform/os/ManualClock.h"
#include "platform/os/SystemClock.h"

namespace {

using os::kTicksPerSecond;
using os::kUnixEpochTicks;
using os::Ticks;

// 2024-01-01 00:00:00 UTC.
constexpr Ticks kNewYear2024 = kUnixEpochTicks + Ticks{1'704'067'200} * kTicksPerSecond;
// A day is 864,000,000,000 ticks, far beyond 32 bits. Starting from Ticks keeps the multiplication
// in the wide type.
constexpr Ticks kDay = Ticks{86'400} * kTicksPerSecond;

TEST(SystemClock, FollowsTheZoneRulesAtEachInstant) {
    struct Case {
        const char* zone;
        Ticks utc;
        int32_t offset;
    };
    // Day 182 after New Year 2024 is 1 July, because the leap year's first six months have 182
    // days; day 90 is 31 March. The last case is one tick more than a day before 1970, so its Unix
    // time is negative and not a whole second.
    const Case cases[] = {
        {"UTC0", kNewYear2024, 0},
        {"XXX-2", kNewYear2024, 7200},   // POSIX signs are reversed: UTC+2
        {"XXX+5:30", kNewYear2024, -19800},
        {"CET-1CEST,M3.5.0,M10.5.0/3", kNewYear2024, 3600},
        {"CET-1CEST,M3.5.0,M10.5.0/3", kNewYear2024 + 182 * kDay, 7200},  // July
        // 2024-03-31 00:59:59 and 01:00:00 UTC, either side of the spring change.
        {"CET-1CEST,M3.5.0,M10.5.0/3", kNewYear2024 + 90 * kDay + 3599 * kTicksPerSecond, 3600},
        {"CET-1CEST,M3.5.0,M10.5.0/3", kNewYear2024 + 90 * kDay + 3600 * kTicksPerSecond, 7200},
        {"XXX-2", kUnixEpochTicks - kDay - 1, 7200},  // before 1970
    };
    // One clock serves all cases while TZ changes between them. The offset must therefore follow
    // the zone in force at each call, not one remembered from construction.
    os::SystemClock clock;
    for (const Case& c : cases) {
        testsupport::ScopedEnv zone("TZ", c.zone);
        EXPECT_EQ(clock.UtcOffsetSecondsAt(c.utc), c.offset) << c.zone << " at tick " << c.utc;
    }
}

TEST(SystemClock, LocalTimeIsUtcPlusTheOffset) {
    testsupport::ScopedEnv zone("TZ", "XXX-2");
    os::SystemClock clock;
    const Ticks utc = clock.UtcNow();
    const Ticks local = clock.LocalNow();
    // The two reads are moments apart; the difference is the offset within a second.
    EXPECT_NEAR(static_cast<double>(local - utc) / kTicksPerSecond, 7200.0, 1.0);
}

TEST(SystemClock, UtcIsCountedFromYearOne) {
    os::SystemClock clock;
    const Ticks now = clock.UtcNow();
    const time_t seconds = time(nullptr);
    // Both sides are cut to whole seconds and read one after the other, so they can differ by a
    // second even when the clock is right. The tolerance allows for that.
    EXPECT_NEAR(static_cast<double>((now - kUnixEpochTicks) / kTicksPerSecond), static_cast<double>(seconds), 2.0);
}

TEST(SystemClock, UptimeNeverGoesBack) {
    os::SystemClock clock;
    const int64_t first = clock.UptimeNanos();
    const int64_t second = clock.UptimeNanos();
    EXPECT_GT(first, 0);
    // Two reads in a row may return the same value, so equality is allowed and only a step
    // backwards fails.
    EXPECT_GE(second, first);
}

TEST(ManualClock, AdvanceMovesUptimeAndWallClockTogether) {
    os::ManualClock clock(5'000'000'000, kNewYear2024, 7200);
    // The two clocks use different units: 1.5 s is 1,500,000,000 ns of uptime but 15,000,000 ticks
    // of wall time. Setting the uptime afterwards must leave the wall clock where it is.
    clock.Advance(1.5);
    EXPECT_EQ(clock.UptimeNanos(), 6'500'000'000);
    EXPECT_EQ(clock.UtcNow(), kNewYear2024 + 15'000'000);
    EXPECT_EQ(clock.LocalNow(), kNewYear2024 + 15'000'000 + Ticks{7200} * kTicksPerSecond);
    clock.SetUptimeNanos(10);  // a reboot
    EXPECT_EQ(clock.UptimeNanos(), 10);
    EXPECT_EQ(clock.UtcNow(), kNewYear2024 + 15'000'000);
}

// The rule maps a UTC instant to an offset, while SetLocal starts from local time and has to find
// the matching UTC. Local noon on 1 January lies in the 3600 s part and gives 11:00 UTC; local
// noon on the summer day lies in the 7200 s part and gives 10:00 UTC.
TEST(ManualClock, SetLocalUsesTheOffsetInForceThen) {
    os::ManualClock clock;
    const Ticks summer = kNewYear2024 + 182 * kDay;
    // The start of summer is captured by value, so the rule holds its own copy for as long as the
    // clock keeps it.
    clock.SetOffsetRule([summer](Ticks utc) { return utc >= summer ? 7200 : 3600; });
    clock.SetLocal(kNewYear2024 + Ticks{12 * 3600} * kTicksPerSecond);
    EXPECT_EQ(clock.UtcNow(), kNewYear2024 + Ticks{11 * 3600} * kTicksPerSecond);
    clock.SetLocal(summer + Ticks{12 * 3600} * kTicksPerSecond);
    EXPECT_EQ(clock.UtcNow(), summer + Ticks{10 * 3600} * kTicksPerSecond);
    clock.SetUtcOffset(-3600);  // a fixed offset replaces the rule
    EXPECT_EQ(clock.UtcOffsetSecondsAt(summer), -3600);
}

}  // namespace
