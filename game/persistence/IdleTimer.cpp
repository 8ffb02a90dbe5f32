// Time away since the last full save.
#include "game/persistence/IdleTimer.h"

#include <cmath>

#include "engine/log/Log.h"
#include "game/persistence/DateText.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/UptimeText.h"

namespace persistence {
namespace {

// An unreadable mark or a clock set back counts as no time away. A long absence is kept: the
// credit is capped at a day anyway.
double Sane(double seconds, const char* source) {
    if (std::isfinite(seconds) && seconds >= 0) return seconds;
    engine::Log::Warn("time away from {} is {}; counted as none", source, seconds);
    return 0;
}

}  // namespace

double IdleTimer::GetElapsedTime(const os::DeviceClock& clock) {
    return double(clock.UptimeNanos() / 1'000'000 / 1000);
}

double IdleTimer::GetIdleTime(const engine::PreferenceStore& store, const os::DeviceClock& clock) {
    if (!store.HasKey(keys::kLastSavedUptime)) return 0;
    if (!clock.HasUptime()) return IdleSystemTime(store, clock);
    const std::optional<double> saved = ParseUptimeText(store.GetString(keys::kLastSavedUptime));
    if (!saved || !std::isfinite(*saved) || *saved < 0) {
        engine::Log::Warn("\"{}\" cannot be read; no time away", keys::kLastSavedUptime);
        return 0;
    }
    const double uptime = GetElapsedTime(clock);
    // The same whole second is no time away, not a restart: the wall clock may have been moved.
    if (*saved <= uptime) return uptime - *saved;
    // The device restarted since the save: its uptime began again from 0.
    return IdleSystemTime(store, clock);
}

double IdleTimer::IdleSystemTime(const engine::PreferenceStore& store, const os::DeviceClock& clock) {
    if (!store.HasKey(keys::kDateString)) return 0;
    const std::optional<os::Ticks> saved = ParseDateText(store.GetString(keys::kDateString), clock);
    if (!saved) {
        engine::Log::Warn("\"{}\" cannot be read; no time away", keys::kDateString);
        return 0;
    }
    const double seconds = double(clock.LocalNow() - *saved) / double(os::kTicksPerSecond);
    return Sane(seconds, "the device clock");
}

double IdleTimer::RealTimeNow(const os::DeviceClock& clock) {
    if (clock.HasUptime()) return double(clock.UptimeNanos()) / 1e9;
    return double(clock.UtcNow()) / double(os::kTicksPerSecond);
}

}  // namespace persistence
