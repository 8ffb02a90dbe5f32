// The progression part of the game scene: the upgrade and research panels' contents.
#pragma once

namespace engine {
class Engine;
}

namespace game {

// Fills the HUD's upgrade and research panels; nothing without a HUD.
void BuildProgression(engine::Engine& engine);

}  // namespace game
