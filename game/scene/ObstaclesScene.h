// The obstacle window of the game scene, pinned over the tapped tree or mountain.
#pragma once

namespace engine {
class Engine;
}

namespace game {

void BuildObstaclesWindow(engine::Engine& engine);

}  // namespace game
