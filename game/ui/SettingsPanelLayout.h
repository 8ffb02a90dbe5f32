// Builds the settings panel beside the more panel and its button in the more panel.
#pragma once

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

namespace ui {
class UiLayout;
}

// `canvas` stays active, so the panel's component wakes with the scene; the panel starts hidden.
void BuildSettingsPanel(ui::UiLayout& ui, engine::GameObject& canvas, engine::GameObject& morePanel,
                        engine::Animator& morePanelAnim);

}  // namespace game
