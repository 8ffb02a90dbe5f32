// Builds the HUD's side panels, the destroy warning and the info window.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

namespace Voltmere {
class GUI;
}
namespace ui {
class UiLayout;
}

// The side panels open empty; their own components fill them.
void BuildSidePanels(ui::UiLayout& ui, Voltmere::GUI& gui, engine::GameObject& panelCanvas);
void BuildDestroyWarning(ui::UiLayout& ui, Voltmere::GUI& gui, engine::GameObject& destroyCanvas);
void BuildInfoWindow(ui::UiLayout& ui, Voltmere::GUI& gui, engine::GameObject& infoCanvas);

}  // namespace game
