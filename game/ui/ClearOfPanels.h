// Hides a group of controls while any of some panels is shown (or active, for panels without
// motion) (a panel lying over their corner),
// and shows it again once they have all gone.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class ClearOfPanels : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    std::vector<engine::Ref<engine::Animator>> panels;
    std::vector<engine::Ref<engine::GameObject>> objects;  // panels shown by being active

    // Follows the panels' own triggers at once, so a control is pressable (or not) the moment a
    // panel opens or closes; panels shown by being active are looked at once a frame.
    void Awake() override;
    void LateUpdate() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace game
