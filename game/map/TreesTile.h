// A tree: cleared with axes.
#pragma once

#include "game/map/ObstacleTile.h"
#include "game/map/RemoveObstaclesWindow.h"

namespace game {

// Opens the trees variant of the removal window, passing on the coordinates and position with the
// tile's own game object.
class TreesTile : public ObstacleTile {
protected:
    void OpenWindow(RemoveObstaclesWindow& window, engine::Vec2 coordinates, engine::Vec2 windowPosition) override {
        window.ShowTreesWindow(coordinates, gameObject(), windowPosition);
    }
};

}  // namespace game
