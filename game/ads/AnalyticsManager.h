// The analytics facade: named events to the analytics service once it has reported ready,
// dropped silently before. Lives across scene loads.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class AnalyticsManager : public engine::Component {
public:
    static inline engine::Ref<AnalyticsManager> Instance;
    bool analyticsInitialized = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Through the instance; nothing without one or before the service is ready.
    static void LogEvent(const std::string& eventName);
};

}  // namespace game
