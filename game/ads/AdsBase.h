// The base of the advertising network adapters. A network's callbacks only set the two flags;
// the adapter's next frame turns them into the manager's completion, on the game's thread.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace game {

class AdsBase : public engine::Component {
public:
    // Starts the network (the manager's first frame).
    virtual void Init() = 0;
    virtual bool IsRewardedReady() = 0;
    // Shows a rewarded advertisement; `callback` hears once whether it earned the reward.
    virtual void ShowRewarded(std::function<void(bool)> callback) { _rewardedCallback = std::move(callback); }
    virtual void RequestRewarded() = 0;

    // For adapters: the end of a showing, earned or not.
    void RewardedResponse(bool completed);
    // Every frame: hands a closed showing to the waiting callback.
    void Update() override;

protected:
    std::function<void(bool)> _rewardedCallback;
    bool _rewardedClosed = false;
    bool _shouldReward = false;
};

}  // namespace game
