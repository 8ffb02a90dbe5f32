// Rewarded advertisements as the game asks for them. The advertising networks come later; until
// then a stand-in decides: it can fill when its setting says so, and a showing completes on the
// next frame. Lives across scene loads.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class AdsManager : public engine::Component {
public:
    static inline engine::Ref<AdsManager> Instance;
    // The stand-in network's fill: a setting of the device, not of a game, so it survives restarts.
    static inline bool standInFills = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool CanShowRewarded() const;
    // The callback runs once, on a later frame, when the showing was completed.
    void ShowRewarded(std::function<void()> callback, std::string placement);

private:
    std::function<void()> pendingReward_;
    int64_t requestFrame_ = 0;
};

}  // namespace game
