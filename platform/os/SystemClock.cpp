// The device's real clocks.
#include "platform/os/SystemClock.h"

#include <time.h>

namespace os {
namespace {

int64_t FloorDiv(int64_t value, int64_t divisor) {
    const int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

}  // namespace

int64_t SystemClock::UptimeNanos() const {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

Ticks SystemClock::UtcNow() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return kUnixEpochTicks + int64_t{now.tv_sec} * kTicksPerSecond + now.tv_nsec / 100;
}

int32_t SystemClock::UtcOffsetSecondsAt(Ticks utc) const {
    // localtime_r need not re-read the zone by itself; tzset is internally locked.
    tzset();
    const time_t seconds = static_cast<time_t>(FloorDiv(utc - kUnixEpochTicks, kTicksPerSecond));
    tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<int32_t>(local.tm_gmtoff);
}

}  // namespace os
