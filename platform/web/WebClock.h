// The browser's clocks: the wall clock and the local offset as the desktop reads them, but no
// uptime. A page cannot see how long the device has been on, so uptime reads 0 always and
// the game measures time away by the wall clock (its path for a device restarted since the
// save).
#pragma once

#include "platform/os/SystemClock.h"

namespace web {

class WebClock : public os::SystemClock {
public:
    int64_t UptimeNanos() const override { return 0; }
    bool HasUptime() const override { return false; }
};

}  // namespace web
