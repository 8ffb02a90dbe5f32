// A device clock that moves only when told to: tests and `voltmere sim` set the uptime, the
// UTC instant and the local offset (fixed, or a rule such as daylight saving).
#pragma once

#include <functional>

#include "platform/os/DeviceClock.h"

namespace os {

class ManualClock : public DeviceClock {
public:
    using OffsetRule = std::function<int32_t(Ticks utc)>;

    explicit ManualClock(int64_t uptimeNanos = 0, Ticks utc = kUnixEpochTicks, int32_t utcOffsetSeconds = 0);

    int64_t UptimeNanos() const override { return uptimeNanos_; }
    Ticks UtcNow() const override { return utc_; }
    int32_t UtcOffsetSecondsAt(Ticks utc) const override;

    void SetUptimeNanos(int64_t nanos) { uptimeNanos_ = nanos; }
    void SetUtc(Ticks utc) { utc_ = utc; }
    // Sets the UTC instant so that local time reads `local` under the current offset.
    void SetLocal(Ticks local);
    void SetUtcOffset(int32_t seconds);
    void SetOffsetRule(OffsetRule rule);
    // Time passes as on a running device: uptime and the wall clock move together.
    void Advance(double seconds);

private:
    int64_t uptimeNanos_;
    Ticks utc_;
    int32_t fixedOffset_;
    OffsetRule rule_;
};

}  // namespace os
