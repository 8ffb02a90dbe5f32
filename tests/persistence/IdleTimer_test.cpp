// Time away on a device that tells no uptime, as a page's clock: the wall clock measures it.
#include "game/persistence/IdleTimer.h"

#include <gtest/gtest.h>

#include "game/persistence/DateText.h"
#include "platform/os/ManualClock.h"

namespace persistence {
namespace {

// The page's clock: the wall clock moves, the uptime reads 0 always.
class NoUptimeClock : public os::ManualClock {
public:
    NoUptimeClock() : ManualClock(0, os::kUnixEpochTicks, 0) {}
    bool HasUptime() const override { return false; }
};

TEST(IdleTimer, WithoutAnUptimeTheWallClockMeasuresTheTimeAwayAndTheRealTime) {
    NoUptimeClock clock;
    engine::PreferenceStore store;
    store.SetString("LastSavedUptime", "0");  // what a page saves
    store.SetString("DateString", FormatDateText(clock.LocalNow(), clock));
    const double started = IdleTimer::RealTimeNow(clock);
    clock.SetUtc(clock.UtcNow() + 7200 * os::kTicksPerSecond);
    EXPECT_EQ(IdleTimer::GetIdleTime(store, clock), 7200.0);
    EXPECT_EQ(IdleTimer::RealTimeNow(clock) - started, 7200.0);
}

}  // namespace
}  // namespace persistence
