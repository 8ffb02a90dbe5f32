// What the placed buildings show of their state (life and heat bars, tints, glows), worked out
// just before the map is drawn from what the logic keeps: the lifetime left, the heat stored.
// The logic writes none of it, so a run without a window spends nothing on it.
#pragma once

#include "engine/render/SpriteMotion.h"

namespace game {

class BuildingsScripts;

class BuildingLooks final : public engine::SpriteMotion {
public:
    explicit BuildingLooks(const BuildingsScripts& list) : list_(list) {}

    // Every listed building shows its state as it is now.
    void Pose(double gameTime) override;

private:
    const BuildingsScripts& list_;
};

}  // namespace game
