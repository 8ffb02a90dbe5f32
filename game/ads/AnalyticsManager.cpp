// The analytics facade over the analytics service stand-in.
#include "game/ads/AnalyticsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/log/Log.h"
#include "platform/analytics/AnalyticsService.h"

namespace game {

// Starts the analytics service and forwards named events to it. Awake() publishes the instance and
// begins the dependency check, Update() polls the service until the check has succeeded, and only
// then does LogEvent() pass anything on. The flag analyticsInitialized links the three.
void AnalyticsManager::Awake() {
    Instance = this;
    engine().DontDestroyOnLoad(gameObject());
    analytics::AnalyticsService& service = analytics::AnalyticsService::Get();
    service.SetFolder(engine().services().dataFolder);
    service.CheckAndFixDependencies([self = engine::Ref<AnalyticsManager>(this)](analytics::DependencyStatus status) {
        AnalyticsManager* m = self.get();
        if (!m) return;
        if (status != analytics::DependencyStatus::Available) {
            engine::Log::Error("analytics: could not resolve its dependencies (status {})", int(status));
            return;
        }
        m->analyticsInitialized = true;
        analytics::AnalyticsService::Get().SetCollectionEnabled(true);
    });
}

void AnalyticsManager::Update() {
    // Polling ends with success; after a failed check the flag stays false and the polling goes
    // on.
    if (!analyticsInitialized) analytics::AnalyticsService::Get().Poll();
}

void AnalyticsManager::OnDestroy() {
    // Cleared only by its holder, so destroying an older manager leaves a newer one's entry alone.
    if (Instance.get() == this) Instance = nullptr;
}

void AnalyticsManager::LogEvent(const std::string& eventName) {
    const AnalyticsManager* m = Instance.get();
    if (!m || !m->analyticsInitialized) return;
    if (!analytics::AnalyticsService::Get().LogEvent(eventName)) {
        engine::Log::Warn("analytics: could not write the event \"{}\"", eventName);
    }
}

}  // namespace game
