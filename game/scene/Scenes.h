// The game's two scenes, built by code: 0 is the preload scene, 1 the game scene.
#pragma once

namespace engine {
class Engine;
}

namespace game {

inline constexpr int kPreloadScene = 0;
inline constexpr int kGameScene = 1;

// Registers the builders of both scenes with the engine.
void RegisterScenes(engine::Engine& engine);

}  // namespace game
