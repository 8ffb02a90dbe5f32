// The second network's adapter over its SDK stand-in.
#include "game/ads/AdsFallbackNetwork.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "platform/ads/FallbackSdk.h"

namespace game {
namespace {

// The pause between passes of Requester, in seconds.
constexpr double kRequesterSeconds = 10;

adsdk::FallbackSdk& Sdk() { return adsdk::FallbackSdk::Get(); }

}  // namespace

// Passes the SDK's answers on to the adapter. It is a separate object so that its lifetime can end
// the link: the SDK is handed this, never the adapter itself. Error texts of failed loads and
// showings are dropped here.
class AdsFallbackNetwork::Listener : public adsdk::FallbackListener {
public:
    explicit Listener(AdsFallbackNetwork& owner) : owner_(owner) {}
    void OnInitializationComplete() override { owner_.OnInitializationComplete(); }
    void OnInitializationFailed(const std::string& error, const std::string& message) override {
        owner_.OnInitializationFailed(error, message);
    }
    void OnAdLoaded(const std::string& placement) override { owner_.OnAdLoaded(placement); }
    void OnAdFailedToLoad(const std::string& placement, const std::string&, const std::string&) override {
        owner_.OnAdFailedToLoad(placement);
    }
    void OnShowFailure(const std::string& placement, const std::string&, const std::string&) override {
        owner_.OnShowFailure(placement);
    }
    void OnShowStart(const std::string&) override {}
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string& placement, adsdk::ShowCompletionState state) override {
        // Only Completed earns the reward; any other end state is passed on as false.
        owner_.OnShowComplete(placement, state == adsdk::ShowCompletionState::Completed);
    }

private:
    AdsFallbackNetwork& owner_;  // outlived: the adapter drops the listener when it goes
};

// Must run before Init and any load or showing, since each of them hands listener_ to the SDK.
void AdsFallbackNetwork::Awake() { listener_ = std::make_shared<Listener>(*this); }

void AdsFallbackNetwork::OnDestroy() { listener_.reset(); }

void AdsFallbackNetwork::Init() {
    if (_initStatus != InitializationStatus::NotInitialized) return;
    // Set before the call, so an answer that arrives during Initialize is not overwritten
    // afterwards.
    _initStatus = InitializationStatus::Initializing;
    Sdk().Initialize(appId, false, listener_);
}

void AdsFallbackNetwork::OnInitializationComplete() {
    _initStatus = InitializationStatus::Initialized;
    // The first request is made here because Requester waits before its first pass.
    RequestRewarded();
    StartRoutine(Requester());
}

void AdsFallbackNetwork::OnInitializationFailed(const std::string& error, const std::string& message) {
    engine::Log::Warn("fallback network: initialisation failed: {} {}", error, message);
    _initStatus = InitializationStatus::InitFailed;
}

engine::Routine AdsFallbackNetwork::Requester() {
    for (;;) {
        co_await engine::Wait(kRequesterSeconds);
        if (_initStatus == InitializationStatus::InitFailed) {
            // Init only starts from NotInitialized.
            _initStatus = InitializationStatus::NotInitialized;
            Init();
        } else {
            // Does nothing while an advertisement is loading or loaded, so in practice this pass
            // only picks up a load that failed.
            RequestRewarded();
        }
    }
}

void AdsFallbackNetwork::RequestRewarded() {
    // Lets one load run at a time: Loading and Loaded both return here, and the status changes
    // before the SDK is called.
    if (_rewardedStatus != AdStatus::NotLoaded) return;
    _rewardedStatus = AdStatus::Loading;
    Sdk().Load(_rewardedId, listener_);
}

void AdsFallbackNetwork::OnAdLoaded(const std::string& placement) {
    if (placement == _rewardedId) _rewardedStatus = AdStatus::Loaded;
}

void AdsFallbackNetwork::OnAdFailedToLoad(const std::string& placement) {
    // Going back to NotLoaded does not retry at once; it lets the next RequestRewarded through.
    if (placement == _rewardedId) _rewardedStatus = AdStatus::NotLoaded;
}

bool AdsFallbackNetwork::IsRewardedReady() { return _rewardedStatus == AdStatus::Loaded; }

void AdsFallbackNetwork::ShowRewarded(std::function<void(bool)> callback) {
    // The callback is dropped unheard when nothing is loaded, so callers must check
    // IsRewardedReady first, as AdsManager does through FirstReady.
    if (!IsRewardedReady()) return;
    // The callback is stored and the status reset before Show, so an answer during the call finds
    // both in place. The loaded advertisement counts as used from here on.
    AdsBase::ShowRewarded(std::move(callback));
    _rewardedStatus = AdStatus::NotLoaded;
    Sdk().Show(_rewardedId, listener_);
}

void AdsFallbackNetwork::OnShowComplete(const std::string& placement, bool completed) {
    if (placement != _rewardedId) return;
    // This only records the outcome; the waiting callback runs from AdsBase::Update. The next
    // advertisement is requested straight away.
    RewardedResponse(completed);
    RequestRewarded();
}

void AdsFallbackNetwork::OnShowFailure(const std::string& placement) {
    if (placement != _rewardedId) return;
    // A failed showing is reported as unearned, so the waiting callback still gets its answer.
    RewardedResponse(false);
    RequestRewarded();
}

void AdsFallbackNetwork::Update() {
    // The hand-over comes before the poll, so an answer that arrives during Poll reaches the
    // callback on the next Update.
    AdsBase::Update();
    Sdk().Poll(engine().clock().unscaledDeltaTime());
}

}  // namespace game
