// Rewarded advertisements as the game asks for them: whether one can be shown, showing it
// through the first ready network adapter, and the caller's reward on the frame after the
// network reported it. Lives across scene loads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace game {

class AdsBase;

class AdsManager : public engine::Component {
public:
    static inline engine::Ref<AdsManager> Instance;
    static constexpr const char* kRewardedWatchEvent = "ad_rewarded_watch";
    static constexpr const char* kNoRewardMessage = "STRING_ADS_NO_REWARD";
    // An advertisement closed before its end: no reward, which the HUD tells the player.
    static inline engine::Signal<> RewardMissed;

    // The adapters in order of preference, wired by the scene.
    std::vector<engine::Ref<AdsBase>> _ads;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool CanShowRewarded() const;
    // Nothing happens when no advertisement can be shown. Otherwise `callback` runs once, on
    // the game's frame, if the advertisement was watched to the end; a later request replaces it.
    void ShowRewarded(std::function<void()> callback, std::string placement = {});
    // The adapters' completion of the showing in progress.
    void RewardedClosed(bool finished);

private:
    std::function<void()> _rewardCallback;
};

}  // namespace game
