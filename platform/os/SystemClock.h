// The device's real clocks: boot-time uptime, the UTC wall clock and the system's
// time-zone rules.
#pragma once

#include "platform/os/DeviceClock.h"

namespace os {

class SystemClock : public DeviceClock {
public:
    int64_t UptimeNanos() const override;
    Ticks UtcNow() const override;
    // Thread-safe; follows TZ and the system zone, including changes made while running.
    int32_t UtcOffsetSecondsAt(Ticks utc) const override;
};

}  // namespace os
