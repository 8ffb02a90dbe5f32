// The device clocks the game reads: uptime (including sleep), the UTC wall clock and
// the local offset. Tests and `voltmere sim` drive a ManualClock instead.
#pragma once

#include <cstdint>

namespace os {

// 100-nanosecond ticks since 0001-01-01 00:00:00 (the save format's unit).
using Ticks = int64_t;
inline constexpr Ticks kTicksPerSecond = 10'000'000;
// Ticks from 0001-01-01 to 1970-01-01.
inline constexpr Ticks kUnixEpochTicks = 621'355'968'000'000'000;

class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    // Time since boot, counting time asleep (CLOCK_BOOTTIME), in nanoseconds.
    virtual int64_t UptimeNanos() const = 0;
    // False where the device tells no uptime (a page): UptimeNanos then reads 0 always.
    virtual bool HasUptime() const { return true; }
    // Current instant in UTC.
    virtual Ticks UtcNow() const = 0;
    // Offset of local time from UTC at the given UTC instant, in seconds (UTC+2 → 7200).
    virtual int32_t UtcOffsetSecondsAt(Ticks utc) const = 0;

    Ticks LocalNow() const { return UtcNow() + Ticks{UtcOffsetSecondsAt(UtcNow())} * kTicksPerSecond; }
};

}  // namespace os
