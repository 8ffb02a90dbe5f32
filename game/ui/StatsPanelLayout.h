// Builds the statistics panel's contents: the map's totals, the renewal switch and the chart on
// the first page, then one card per counted kind on the pages after it.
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

// The panel's components go on the HUD's own object, which stays active.
void BuildStatsPanel(ui::UiLayout& ui, Voltmere::GUI& gui, engine::GameObject& panel);

}  // namespace game
