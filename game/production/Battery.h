// A battery: counted while in play; the economy manager adds each one's capacity to the storage.
#pragma once

#include "game/map/Building.h"

namespace game {

class Battery final : public Building {
public:
    // First frame: counted, and the power text asked to refresh (its capacity part follows on
    // the next frame, when the manager recomputes the capacity).
    void Start() override;
    // Destroyed: no longer counted (only if it was); no refresh.
    void OnDestroy() override;

private:
    bool counted_ = false;
};

}  // namespace game
