// The tutorial part of the game scene: the guide, its speech panel and OK button, and the hand.
#pragma once

namespace engine {
class Engine;
}

namespace game {

// Builds the tutorial over the HUD and points it at the HUD's and the panels' controls; build
// it after them. Nothing without a HUD.
void BuildTutorial(engine::Engine& engine);

}  // namespace game
