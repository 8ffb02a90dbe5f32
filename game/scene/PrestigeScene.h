// The prestige panel's contents: the level and bonus lines, the reset button, the confirmation
// and the reset overlay.
#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game::ui {
class UiLayout;
}

namespace game {

// Fills the HUD's prestige panel; the overlay goes on the panel's canvas, over everything.
void BuildPrestigePanel(ui::UiLayout& ui, engine::Engine& engine, engine::GameObject& panel);

}  // namespace game
