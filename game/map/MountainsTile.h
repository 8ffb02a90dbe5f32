// A mountain: cleared with dynamite.
#pragma once

#include "game/map/ObstacleTile.h"
#include "game/map/RemoveObstaclesWindow.h"

namespace game {

// Supplies the one step ObstacleTile::Tap leaves open: a tap that passes its checks opens the
// shared window for mountains.
class MountainsTile : public ObstacleTile {
protected:
    void OpenWindow(RemoveObstaclesWindow& window, engine::Vec2 coordinates, engine::Vec2 windowPosition) override {
        window.ShowMountainsWindow(coordinates, gameObject(), windowPosition);
    }
};

}  // namespace game
