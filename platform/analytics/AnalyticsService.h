// Stand-in of the analytics service: named events appended to "analytics.log" in the data
// folder (kept in memory when there is none). Process-wide, as the real service is.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace analytics {

enum class DependencyStatus { Available, UnavailableOther };

class AnalyticsService {
public:
    static AnalyticsService& Get();
    static constexpr const char* kLogFileName = "analytics.log";

    // Where the log goes; empty: memory only.
    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    // The check answers on the next Poll, as the real one answers from elsewhere.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
    void Poll();
    void SetCollectionEnabled(bool enabled) { enabled_ = enabled; }
    // Appends one line "<name>" while collection is on; false when the file could not be written.
    bool LogEvent(const std::string& name);

    const std::vector<std::string>& events() const { return events_; }
    // A new process: no events, collection off, no pending check.
    void Reset();

private:
    std::filesystem::path folder_;
    std::function<void(DependencyStatus)> pendingCheck_;
    std::vector<std::string> events_;
    bool enabled_ = false;
};

}  // namespace analytics
