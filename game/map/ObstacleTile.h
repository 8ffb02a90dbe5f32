// A tree or a mountain on its tile: it registers in the obstacle grid, turns to grass once
// cleared, shows its progress bar and opens the obstacle window when tapped.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/map/ITapAble.h"

namespace engine {
class GameObject;
}

namespace game {

class RemoveObstaclesWindow;

class ObstacleTile : public engine::Component, public ITapAble {
public:
    int32_t actualPosX = 0;
    int32_t actualPosY = 0;
    int32_t usage = 0;
    engine::Vec3 ttPos{};
    engine::Ref<engine::GameObject> lifeBar;
    engine::Vec2 barPosition{};
    engine::Vec2 barScale{};
    // The area the obstacle stands in (MapData's region number); a locked area's obstacles take no tap.
    int32_t area = -1;

    void Start() override;
    // Opens the window unless a mode is on or its area is still locked.
    void Tap() override;
    // Shows the bar once the obstacle has been used: its length is what is left to clear.
    void UpdateLifeBar();

protected:
    virtual void OpenWindow(RemoveObstaclesWindow& window, engine::Vec2 coordinates, engine::Vec2 windowPosition) = 0;
};

}  // namespace game
