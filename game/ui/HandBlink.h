// The tutorial hand's pulse: while the hand is shown it grows to 1.2 and back, endlessly.
#pragma once

#include "engine/anim/TweenSystem.h"
#include "engine/core/Component.h"

namespace game {

class HandBlink : public engine::Component {
public:
    static constexpr float kScale = 1.2f;
    static constexpr float kHalfBeatSeconds = 0.5f;

    // Each time the hand becomes visible: from scale 1, the endless back-and-forth.
    void OnEnable() override;
    // Hidden: the pulse stops and the scale is 1 again.
    void OnDisable() override;

private:
    engine::Tween pulse_;
};

}  // namespace game
