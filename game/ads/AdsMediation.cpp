// The ad-mediation adapter over its SDK stand-in.
#include "game/ads/AdsMediation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "platform/ads/MediationSdk.h"

namespace game {
namespace {

// Keeps a rewarded advertisement loaded through the mediation SDK and turns the SDK's events into
// calls on the adapter. Init() starts the SDK, whose completion leads to RequestRewarded(); that
// wires the handlers and asks for the first load. A hidden or failed showing loads the next one,
// and a failed load schedules another try after a growing delay. Update() polls the SDK, so the
// adapter has to keep updating.
adsdk::MediationSdk& Sdk() { return adsdk::MediationSdk::Get(); }

// SDK handlers reach the adapter only while it lives.
template <class F>
auto Guarded(AdsMediation* adapter, F f) {
    // The string the SDK passes is ignored, so a handler acts the same whatever it holds.
    return [self = engine::Ref<AdsMediation>(adapter), f](const std::string&) {
        if (AdsMediation* a = self.get()) f(*a);
    };
}

}  // namespace

double AdsMediation::RetryDelay(int32_t failures) { return std::pow(2.0, std::min(6, failures)); }

void AdsMediation::Init() {
    Sdk().SetHasUserConsent(true);
    Sdk().SetIsAgeRestrictedUser(false);
    Sdk().SetDoNotSell(false);
    // Set before InitializeSdk(), so the completion finds its handler however early it comes.
    Sdk().onInitialized = [self = engine::Ref<AdsMediation>(this)] {
        if (AdsMediation* a = self.get()) a->RequestRewarded();
    };
    Sdk().SetSdkKey(kSdkKey);
    Sdk().InitializeSdk();
}

void AdsMediation::RequestRewarded() {
    adsdk::MediationSdk::RewardedEvents& events = Sdk().rewarded;
    events.loaded = Guarded(this, [](AdsMediation& a) { a.OnRewardedLoaded(); });
    events.loadFailed = Guarded(this, [](AdsMediation& a) { a.OnRewardedLoadFailed(); });
    events.displayFailed = Guarded(this, [](AdsMediation& a) { a.LoadRewardedAd(); });
    events.hidden = Guarded(this, [](AdsMediation& a) { a.LoadRewardedAd(); });
    events.receivedReward = Guarded(this, [](AdsMediation& a) { a.RewardedResponse(true); });
    events.displayed = nullptr;
    events.clicked = nullptr;
    LoadRewardedAd();
}

void AdsMediation::LoadRewardedAd() { Sdk().LoadRewardedAd(rewarded); }

void AdsMediation::OnRewardedLoaded() { rewardedRetryAttempt = 0; }

void AdsMediation::OnRewardedLoadFailed() {
    // Counted before the delay is worked out, so the first failure waits 2 s and not 1; a
    // successful load sets the count back to 0.
    ++rewardedRetryAttempt;
    const double delay = RetryDelay(rewardedRetryAttempt);
    engine::Log::Info("mediation: rewarded load failed {} time(s), next try in {} s", rewardedRetryAttempt, delay);
    Invoke("LoadRewardedAd", [this] { LoadRewardedAd(); }, delay);
}

bool AdsMediation::IsRewardedReady() { return Sdk().IsRewardedAdReady(rewarded); }

void AdsMediation::ShowRewarded(std::function<void(bool)> callback) {
    if (!IsRewardedReady()) return;
    // The base takes the callback before the SDK is told to show, so a reward event cannot come
    // ahead of it.
    AdsBase::ShowRewarded(std::move(callback));
    Sdk().ShowRewardedAd(rewarded);
}

void AdsMediation::Update() {
    // The hand-over first: what the network answers in this frame is rewarded in the next.
    AdsBase::Update();
    Sdk().Poll(engine().clock().unscaledDeltaTime());
}

void AdsMediation::OnDestroy() {
    // A new adapter subscribes its own handlers; the old ones are guarded meanwhile.
    Sdk().onInitialized = nullptr;
}

}  // namespace game
