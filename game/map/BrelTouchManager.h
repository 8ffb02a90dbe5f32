// Turns a finger tap on the map into Tap() of the tappable object under the finger.
#pragma once

#include "engine/core/Component.h"
#include "engine/input/FingerTaps.h"
#include "engine/input/Subscription.h"

namespace game {

class BrelTouchManager : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFingerTap(const engine::FingerTap& tap);
    engine::Subscription subscription_;
};

}  // namespace game
