// Builds the HUD of the game scene in code: canvases, resource bar, button bar, mode buttons,
// message line, side panels, info window, sound and the small widgets, wired to their components.
#pragma once

namespace engine {
class Engine;
}

namespace game {

// The whole HUD; the economy manager may come before or after it in the scene.
void BuildHud(engine::Engine& engine);

}  // namespace game
