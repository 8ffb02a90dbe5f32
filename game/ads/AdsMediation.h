// The adapter of the ad-mediation SDK: one rewarded advertisement kept loaded, failed loads
// retried with a back-off that doubles up to a minute.
#pragma once

#include <cstdint>
#include <string>

#include "game/ads/AdsBase.h"

namespace game {

class AdsMediation : public AdsBase {
public:
    // Build settings of the network.
    static constexpr const char* kSdkKey =
        "vM3rE-stand-in-sdk-key-0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXY";
    std::string rewarded = "5f0c9e2ab71d3c48";
    int32_t rewardedRetryAttempt = 0;

    void Init() override;
    bool IsRewardedReady() override;
    void ShowRewarded(std::function<void(bool)> callback) override;
    void RequestRewarded() override;
    void Update() override;
    void OnDestroy() override;

    // Seconds before the next load after `failures` failed ones in a row: 2, 4 … 64, then 64.
    static double RetryDelay(int32_t failures);

private:
    void LoadRewardedAd();
    void OnRewardedLoaded();
    void OnRewardedLoadFailed();
};

}  // namespace game
