// Builds the offline panel (what the time away earned) and the cloud save panel and button.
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

void BuildOfflinePanels(ui::UiLayout& ui, Voltmere::GUI& gui, engine::GameObject& panelCanvas);

}  // namespace game
