// Base of the eight offices: each counts itself in its kind's counter while it is in play;
// the economy manager sells through the counted offices.
#pragma once

#include <cstdint>

#include "game/map/Building.h"

namespace game {

class StatsManager;

class Office : public Building {
public:
    // First frame: counted.
    void Start() override;
    // Destroyed: no longer counted (only if it was).
    void OnDestroy() override;

protected:
    explicit Office(int32_t StatsManager::*amount) : amount_(amount) {}

private:
    int32_t StatsManager::*amount_;
    bool counted_ = false;
};

}  // namespace game
