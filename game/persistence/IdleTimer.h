// Time away: the device's uptime against the uptime of the last full save, the wall clock only
// after the device has restarted, so changing the device clock earns nothing.
#pragma once

#include "engine/prefs/PreferenceStore.h"
#include "platform/os/DeviceClock.h"

namespace persistence {

class IdleTimer {
public:
    // Uptime in whole seconds.
    static double GetElapsedTime(const os::DeviceClock& clock);
    // Seconds since the last full save; 0 when it cannot be told.
    static double GetIdleTime(const engine::PreferenceStore& store, const os::DeviceClock& clock);
    // Wall-clock seconds since the last full save ("DateString"); 0 without one.
    static double IdleSystemTime(const engine::PreferenceStore& store, const os::DeviceClock& clock);
    // Real time in seconds, going on while the game is in the background and the device sleeps:
    // the uptime, or the wall clock on a device that tells no uptime.
    static double RealTimeNow(const os::DeviceClock& clock);
};

}  // namespace persistence
