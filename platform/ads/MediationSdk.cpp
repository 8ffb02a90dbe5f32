// The ad-mediation SDK stand-in.
#include "platform/ads/MediationSdk.h"

namespace adsdk {

// Keeps one ready flag per ad unit and reports through replaceable handlers, run from the
// network's queue during Poll. A load raises the flag on delivery and a show lowers it at once.
// Handlers are looked up when an event is delivered, so one subscribed after the request still
// hears the answer.
MediationSdk& MediationSdk::Get() {
    static MediationSdk sdk;
    return sdk;
}

template <class F>
void MediationSdk::Emit(F RewardedEvents::*event, const std::string& adUnit) {
    // An event without a handler is dropped.
    if (const F& handler = rewarded.*event) handler(adUnit);
}

void MediationSdk::InitializeSdk() {
    network_.Later(network_.latency, [this] {
        if (onInitialized) onInitialized();
    });
}

void MediationSdk::LoadRewardedAd(const std::string& adUnit) {
    ++network_.loads;
    network_.Later(network_.latency, [this, adUnit] {
        if (!network_.fill) return Emit(&RewardedEvents::loadFailed, adUnit);
        ready_[adUnit] = true;
        Emit(&RewardedEvents::loaded, adUnit);
    });
}

bool MediationSdk::IsRewardedAdReady(const std::string& adUnit) const {
    const auto it = ready_.find(adUnit);
    return it != ready_.end() && it->second;
}

void MediationSdk::ShowRewardedAd(const std::string& adUnit) {
    if (!IsRewardedAdReady(adUnit)) {
        network_.Later(0, [this, adUnit] { Emit(&RewardedEvents::displayFailed, adUnit); });
        return;
    }
    // Lowered before the showing ends, so another show fails until a new load has been delivered.
    ready_[adUnit] = false;
    network_.Later(0, [this, adUnit] { Emit(&RewardedEvents::displayed, adUnit); });
    network_.Play([this, adUnit](PlayEnd end) {
        if (end == PlayEnd::Failed) return Emit(&RewardedEvents::displayFailed, adUnit);
        // A skipped showing gives only hidden; a failed one has already left with displayFailed
        // and no hidden.
        if (end == PlayEnd::Completed) Emit(&RewardedEvents::receivedReward, adUnit);
        Emit(&RewardedEvents::hidden, adUnit);
    });
}

void MediationSdk::Reset() {
    network_.Reset();
    ready_.clear();
    onInitialized = nullptr;
    rewarded = {};
}

}  // namespace adsdk
