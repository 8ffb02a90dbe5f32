// The analytics stand-in: a line per event in the data folder's log.
#include "platform/analytics/AnalyticsService.h"

#include <fstream>

namespace analytics {

// Records event names in memory and, when a folder is set, in a log file. The dependency check is
// parked by one call and answered by the next Poll.
AnalyticsService& AnalyticsService::Get() {
    static AnalyticsService service;
    return service;
}

void AnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    pendingCheck_ = std::move(done);
}

void AnalyticsService::Poll() {
    if (!pendingCheck_) return;
    std::function<void(DependencyStatus)> done = std::move(pendingCheck_);
    // Emptied before the call, so a check requested from inside the callback stays for the next
    // Poll.
    pendingCheck_ = nullptr;
    done(DependencyStatus::Available);
}

bool AnalyticsService::LogEvent(const std::string& name) {
    // Collection being off counts as success, though nothing is recorded.
    if (!enabled_) return true;
    events_.push_back(name);
    if (folder_.empty()) return true;
    std::ofstream log(folder_ / kLogFileName, std::ios::app);
    log << name << '\n';
    return bool(log);
}

void AnalyticsService::Reset() {
    pendingCheck_ = nullptr;
    events_.clear();
    enabled_ = false;
    folder_.clear();
}

}  // namespace analytics
