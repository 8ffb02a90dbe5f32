// The adapter of the second advertising network: initialised once (again every 10 seconds
// after a failure), one rewarded advertisement kept loaded.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "game/ads/AdsBase.h"

namespace game {

class AdsFallbackNetwork : public AdsBase {
public:
    enum class InitializationStatus { NotInitialized = 0, InitFailed = 1, Initializing = 2, Initialized = 3 };
    enum class AdStatus { NotLoaded = 0, Loading = 1, Loaded = 2 };

    // Build settings of the network.
    std::string appId = "4827351";
    std::string _rewardedId = "Rewarded_Android";
    InitializationStatus _initStatus = InitializationStatus::NotInitialized;
    AdStatus _rewardedStatus = AdStatus::NotLoaded;

    void Awake() override;
    void OnDestroy() override;
    void Init() override;
    bool IsRewardedReady() override;
    void ShowRewarded(std::function<void(bool)> callback) override;
    void RequestRewarded() override;
    void Update() override;

    // The network's answers (through the listener).
    void OnInitializationComplete();
    void OnInitializationFailed(const std::string& error, const std::string& message);
    void OnAdLoaded(const std::string& placement);
    void OnAdFailedToLoad(const std::string& placement);
    void OnShowFailure(const std::string& placement);
    void OnShowComplete(const std::string& placement, bool completed);

private:
    class Listener;
    engine::Routine Requester();

    // The SDK holds it weakly: once the adapter is gone its answers reach nobody.
    std::shared_ptr<Listener> listener_;
};

}  // namespace game
