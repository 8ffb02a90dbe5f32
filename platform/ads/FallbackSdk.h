// Stand-in of the second advertising network's SDK: initialise, load and show by placement,
// answering through a listener. The SDK holds its listeners weakly: one that is gone hears nothing.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/ads/StandInNetwork.h"

namespace adsdk {

enum class ShowCompletionState { Completed, Skipped };

class FallbackListener {
public:
    virtual ~FallbackListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(const std::string& error, const std::string& message) = 0;
    virtual void OnAdLoaded(const std::string& placement) = 0;
    virtual void OnAdFailedToLoad(const std::string& placement, const std::string& error,
                                  const std::string& message) = 0;
    virtual void OnShowFailure(const std::string& placement, const std::string& error,
                               const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placement) = 0;
    virtual void OnShowClick(const std::string& placement) = 0;
    virtual void OnShowComplete(const std::string& placement, ShowCompletionState state) = 0;
};

class FallbackSdk {
public:
    static FallbackSdk& Get();

    // Initialisation always succeeds, after the latency; only loads depend on the fill.
    void Initialize(const std::string& gameId, bool testMode, std::weak_ptr<FallbackListener> listener);
    void Load(const std::string& placement, std::weak_ptr<FallbackListener> listener);
    void Show(const std::string& placement, std::weak_ptr<FallbackListener> listener);
    // A test hook: the network answers for a placement nobody asked for, as a shared SDK may.
    void SendStrayCallbacks(const std::string& placement);

    StandInNetwork& network() { return network_; }
    void Poll(double seconds) { network_.Poll(seconds); }
    void Reset();

private:
    FallbackSdk() : network_("fallback") {}
    void Tell(double delay, std::weak_ptr<FallbackListener> listener, std::function<void(FallbackListener&)> call);

    StandInNetwork network_;
    std::set<std::string> loaded_;
    std::string gameId_;
    std::weak_ptr<FallbackListener> listener_;  // the last one that called, for the stray callbacks
};

}  // namespace adsdk
