// Time away: the device's uptime against the uptime of the last full save, the wall clock only
// after the device has restarted, so changing the device clock earns nothing.
#pragma once

#include "engine/prefs/PreferenceStore.h"
#include "platform/os/DeviceClock.h"

namespace persistence {

class IdleTimer {
public:
    // Longer than this is a broken clock or save, not a player away: no time away at all.
    static constexpr double kLongestAbsence = 10.0 * 365 * 86400;

    // Uptime in whole seconds.
    static double GetElapsedTime(const os::DeviceClock& clock);
    // Seconds since the last full save; 0 when it cannot be told.
    static double GetIdleTime(const engine::PreferenceStore& store, const os::DeviceClock& clock);
    // Wall-clock seconds since the last full save ("DateString"); 0 without one.
    static double IdleSystemTime(const engine::PreferenceStore& store, const os::DeviceClock& clock);
};

}  // namespace persistence
