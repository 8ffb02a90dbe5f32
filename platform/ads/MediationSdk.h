// Stand-in of the ad-mediation SDK: consent settings, initialisation, and one rewarded
// advertisement per ad unit with the SDK's events. Process-wide, as the real SDK is.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/ads/StandInNetwork.h"

namespace adsdk {

class MediationSdk {
public:
    static MediationSdk& Get();

    void SetHasUserConsent(bool consent) { consent_ = consent; }
    void SetIsAgeRestrictedUser(bool restricted) { ageRestricted_ = restricted; }
    void SetDoNotSell(bool doNotSell) { doNotSell_ = doNotSell; }
    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    // Answers onInitialized after the network's latency.
    void InitializeSdk();

    // Events; each is one handler, replaced when subscribed again.
    std::function<void()> onInitialized;
    struct RewardedEvents {
        std::function<void(const std::string& adUnit)> loaded, loadFailed, displayFailed, displayed, clicked, hidden,
            receivedReward;
    } rewarded;

    // Loads after the latency when the network fills, else reports a failed load.
    void LoadRewardedAd(const std::string& adUnit);
    bool IsRewardedAdReady(const std::string& adUnit) const;
    // Shows a loaded advertisement: displayed, then the reward if it was watched to the end, then hidden.
    void ShowRewardedAd(const std::string& adUnit);

    StandInNetwork& network() { return network_; }
    void Poll(double seconds) { network_.Poll(seconds); }
    // A new process: nothing loaded, nothing initialised, no handlers.
    void Reset();

private:
    MediationSdk() : network_("mediation") {}
    template <class F>
    void Emit(F RewardedEvents::*event, const std::string& adUnit);

    StandInNetwork network_;
    std::map<std::string, bool> ready_;
    std::string sdkKey_;
    bool consent_ = false, ageRestricted_ = false, doNotSell_ = false;
};

}  // namespace adsdk
