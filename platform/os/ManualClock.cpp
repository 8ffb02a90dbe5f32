// A device clock moved by hand.
#include "platform/os/ManualClock.h"

#include <cmath>
#include <utility>

namespace os {

ManualClock::ManualClock(int64_t uptimeNanos, Ticks utc, int32_t utcOffsetSeconds)
    : uptimeNanos_(uptimeNanos), utc_(utc), fixedOffset_(utcOffsetSeconds) {}

int32_t ManualClock::UtcOffsetSecondsAt(Ticks utc) const { return rule_ ? rule_(utc) : fixedOffset_; }

void ManualClock::SetLocal(Ticks local) {
    // Two passes settle the instant when the rule's offset changes near it.
    Ticks utc = local - Ticks{UtcOffsetSecondsAt(local)} * kTicksPerSecond;
    utc_ = local - Ticks{UtcOffsetSecondsAt(utc)} * kTicksPerSecond;
}

void ManualClock::SetUtcOffset(int32_t seconds) {
    fixedOffset_ = seconds;
    rule_ = nullptr;
}

void ManualClock::SetOffsetRule(OffsetRule rule) { rule_ = std::move(rule); }

void ManualClock::Advance(double seconds) {
    const auto nanos = static_cast<int64_t>(std::llround(seconds * 1e9));
    uptimeNanos_ += nanos;
    utc_ += nanos / 100;
}

}  // namespace os
