// The game's two scenes, built by code (Scenes.h): 0 is the preload scene, 1 the game scene.
#pragma once

namespace game {

inline constexpr int kPreloadScene = 0;
inline constexpr int kGameScene = 1;

}  // namespace game
