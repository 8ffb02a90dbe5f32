// Press-and-hold on a button: its click repeats while it is held, faster and faster.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace game {

class OnButtonHold : public engine::Component {
public:
    float lastUpgrade = 0;  // game time of the last press or repeat
    float startUpgradeInterval = 0.3f;
    float minUpgradeInterval = 0.075f;
    float currentUpgradeInterval = 0.3f;
    engine::Ref<engine::Button> button;

    // Finds the button beside it and listens to its press, hold and release.
    void Awake() override;

    void OnPress();
    void OnHold();  // every frame while held
    void OnRelease();
};

}  // namespace game
