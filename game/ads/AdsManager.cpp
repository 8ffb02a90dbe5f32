// Rewarded advertisements through the stand-in network.
#include "game/ads/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace game {

void AdsManager::Awake() { Instance = this; }

void AdsManager::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

bool AdsManager::CanShowRewarded() const { return standInFills; }

void AdsManager::ShowRewarded(std::function<void()> callback, std::string placement) {
    if (!CanShowRewarded()) {
        engine::Log::Info("rewarded \"{}\": no advertisement ready", placement);
        return;
    }
    engine::Log::Info("rewarded \"{}\": shown", placement);
    pendingReward_ = std::move(callback);
    requestFrame_ = engine().clock().frameCount;
}

void AdsManager::Update() {
    // Rewards are handed out on the frame after the showing, never inside the caller's handler.
    if (!pendingReward_ || engine().clock().frameCount == requestFrame_) return;
    std::function<void()> reward = std::move(pendingReward_);
    pendingReward_ = nullptr;
    reward();
}

}  // namespace game
