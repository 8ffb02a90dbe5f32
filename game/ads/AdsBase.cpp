// The adapters' hand-over of a closed showing.
#include "game/ads/AdsBase.h"

namespace game {

void AdsBase::RewardedResponse(bool completed) {
    _rewardedClosed = true;
    _shouldReward = completed;
}

void AdsBase::Update() {
    if (!_rewardedClosed) return;
    _rewardedClosed = false;
    // Cleared before the call: the callback may start the next showing.
    std::function<void(bool)> callback = std::move(_rewardedCallback);
    const bool reward = _shouldReward;
    _rewardedCallback = nullptr;
    _shouldReward = false;
    if (callback) callback(reward);
}

}  // namespace game
