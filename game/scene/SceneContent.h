// What the scenes are built from besides code: the island map, loaded and checked once at
// start-up so that a broken file stops the game before anything runs.
#pragma once

#include <memory>

#include "game/map/MapData.h"

namespace game {

struct SceneContent {
    MapData map;

    // The content of the running game (set when the scenes are registered).
    static const SceneContent* Current();
    static void SetCurrent(std::shared_ptr<const SceneContent> content);
};

}  // namespace game
