// Builds the construction part of the game scene: building list, placement manager with its
// frames and confirmation panels, and the build menu's buttons in the HUD's building list.
#pragma once

namespace engine {
class Engine;
}

namespace game {

// After the HUD: the panels and the menu are wired to its objects.
void BuildConstruction(engine::Engine& engine);

}  // namespace game
