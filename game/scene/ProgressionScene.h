// The progression part of the game scene: the upgrade, research and prestige panels' contents.
#pragma once

namespace engine {
class Engine;
}

namespace game {

// Fills the HUD's upgrade, research and prestige panels; nothing without a HUD.
void BuildProgression(engine::Engine& engine);

}  // namespace game
