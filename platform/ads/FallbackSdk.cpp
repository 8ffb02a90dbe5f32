// The second advertising network's SDK stand-in.
#include "platform/ads/FallbackSdk.h"

namespace adsdk {

FallbackSdk& FallbackSdk::Get() {
    static FallbackSdk sdk;
    return sdk;
}

// The queue holds a weak pointer and locks it on delivery; the shared pointer then keeps the
// listener alive for the length of the call.
void FallbackSdk::Tell(double delay, std::weak_ptr<FallbackListener> listener,
                       std::function<void(FallbackListener&)> call) {
    // Copied before the capture below moves the parameter away.
    listener_ = listener;
    network_.Later(delay, [listener = std::move(listener), call = std::move(call)] {
        if (const std::shared_ptr<FallbackListener> l = listener.lock()) call(*l);
    });
}

void FallbackSdk::Initialize(const std::string& gameId, bool, std::weak_ptr<FallbackListener> listener) {
    gameId_ = gameId;
    Tell(network_.latency, std::move(listener), [](FallbackListener& l) { l.OnInitializationComplete(); });
}

void FallbackSdk::Load(const std::string& placement, std::weak_ptr<FallbackListener> listener) {
    ++network_.loads;
    Tell(network_.latency, std::move(listener), [this, placement](FallbackListener& l) {
        // The fill is read when the answer is due, so a change made after Load still counts.
        if (!network_.fill) return l.OnAdFailedToLoad(placement, "NO_FILL", "no advertisement to show");
        loaded_.insert(placement);
        l.OnAdLoaded(placement);
    });
}

void FallbackSdk::Show(const std::string& placement, std::weak_ptr<FallbackListener> listener) {
    // The erase both tests and uses up the load: a second Show without a new Load gets NOT_READY.
    if (loaded_.erase(placement) == 0) {
        Tell(0, std::move(listener),
             [placement](FallbackListener& l) { l.OnShowFailure(placement, "NOT_READY", "nothing loaded"); });
        return;
    }
    // Queued before Play, so even a player that answers at once has its end delivered after the
    // start: equal due times go by serial.
    Tell(0, listener, [placement](FallbackListener& l) { l.OnShowStart(placement); });
    network_.Play([listener, placement](PlayEnd end) {
        const std::shared_ptr<FallbackListener> l = listener.lock();
        if (!l) return;
        if (end == PlayEnd::Failed) return l->OnShowFailure(placement, "VIDEO_PLAYER_ERROR", "the video did not play");
        l->OnShowComplete(placement,
                          end == PlayEnd::Completed ? ShowCompletionState::Completed : ShowCompletionState::Skipped);
    });
}

void FallbackSdk::SendStrayCallbacks(const std::string& placement) {
    Tell(0, listener_, [placement](FallbackListener& l) {
        l.OnAdLoaded(placement);
        l.OnShowComplete(placement, ShowCompletionState::Completed);
        l.OnShowFailure(placement, "INTERNAL_ERROR", "stray");
    });
}

void FallbackSdk::Reset() {
    network_.Reset();
    loaded_.clear();
    listener_.reset();
}

}  // namespace adsdk
