// Builds the game scene: the managers, the map, the HUD and its panels.
#pragma once

namespace engine {
class Engine;
}

namespace game {

void BuildGameScene(engine::Engine& engine);

}  // namespace game
