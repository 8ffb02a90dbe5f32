// Press-and-hold on a button: its click repeats while it is held, faster and faster, until the
// button says a repeat could no longer buy anything.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace game {

class OnButtonHold : public engine::Component {
public:
    float lastUpgrade = 0;  // real time of the last press or repeat
    float startUpgradeInterval = 0.4f;
    float minUpgradeInterval = 0.075f;
    float currentUpgradeInterval = 0.4f;
    engine::Ref<engine::Button> button;
    // Whether one more repeat would take effect (the money covers it); unset repeats always.
    // Once it says no the hold stops repeating until the finger lifts.
    std::function<bool()> canRepeat;

    // Finds the button beside it and listens to its press, hold and release.
    void Awake() override;

    void OnPress();
    void OnHold();  // every frame while held
    void OnRelease();

private:
    bool stopped_ = false;
};

}  // namespace game
