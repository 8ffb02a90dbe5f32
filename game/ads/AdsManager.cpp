// Rewarded advertisements through the network adapters.
#include "game/ads/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/ads/AdsBase.h"
#include "game/ads/AnalyticsManager.h"

namespace game {
namespace {

AdsBase* FirstReady(const std::vector<engine::Ref<AdsBase>>& ads) {
    for (const engine::Ref<AdsBase>& ref : ads) {
        if (AdsBase* a = ref.get(); a && a->IsRewardedReady()) return a;
    }
    return nullptr;
}

}  // namespace

void AdsManager::Awake() {
    Instance = this;
    engine().DontDestroyOnLoad(gameObject());
}

void AdsManager::Start() {
    for (const engine::Ref<AdsBase>& ref : _ads) {
        if (AdsBase* a = ref.get()) a->Init();
    }
}

void AdsManager::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

bool AdsManager::CanShowRewarded() const { return FirstReady(_ads) != nullptr; }

void AdsManager::ShowRewarded(std::function<void()> callback, std::string placement) {
    AdsBase* adapter = FirstReady(_ads);
    if (!adapter) {
        engine::Log::Info("rewarded \"{}\": no advertisement ready", placement);
        return;
    }
    _rewardCallback = std::move(callback);
    // The adapter answers on a later frame of its own; it outlives neither the manager nor itself.
    adapter->ShowRewarded([self = engine::Ref<AdsManager>(this)](bool finished) {
        if (AdsManager* m = self.get()) m->RewardedClosed(finished);
    });
    AnalyticsManager::LogEvent(kRewardedWatchEvent);
}

void AdsManager::RewardedClosed(bool finished) {
    // Taken out first: the reward may ask for the next advertisement.
    std::function<void()> reward = std::move(_rewardCallback);
    _rewardCallback = nullptr;
    if (finished && reward) reward();
    if (!finished) RewardMissed.Emit();
}

}  // namespace game
