// The game's two scenes, built by code: 0 is the preload scene, 1 the game scene.
#pragma once

#include "game/ui/SceneNumbers.h"

namespace engine {
class Engine;
}

namespace game {

// Registers the builders of both scenes with the engine.
void RegisterScenes(engine::Engine& engine);

}  // namespace game
