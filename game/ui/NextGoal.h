// The HUD's next-goal line: the next technology or island the player can work toward and how
// long it is at the present gains ("COAL BURNER" over "IN 2 H", beside a star). A tap opens where it is
// bought: the research panel on that technology's page, or the island's unlock panel.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/TimeToAfford.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class NextGoal : public engine::Component {
public:
    struct Goal {
        int32_t technology = -1;  // or
        int32_t area = -1;        // an island to buy; both -1: nothing left to work toward
        double seconds = 0;       // until it can be paid at the present gains
    };

    engine::Ref<engine::GameObject> line;  // the tappable face, hidden while a panel or mode is open
    engine::Ref<engine::Text> text;

    void Update() override;
    // The technology first in the research panel's order not yet researched, unless the
    // cheapest island still locked can be paid sooner.
    static Goal Choose();
    // The tap: the panel where the goal is bought.
    void Open();

private:
    std::string Line(const Goal& goal) const;
    ui::WaitRefresh refresh_;
};

}  // namespace game
