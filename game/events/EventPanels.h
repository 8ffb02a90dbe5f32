// The events' part of the scene: the octopus's button and offer panel, the gift and Tesla
// panels, and the notification icons' stack and template, laid out in code.
#pragma once

namespace engine {
class Engine;
}

namespace game {

void BuildEventPanels(engine::Engine& engine);

}  // namespace game
