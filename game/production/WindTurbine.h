// The wind turbine: a plant that needs no generator and adds its power to the stock directly.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/production/Plant.h"

namespace engine {
class Animator;
}

namespace game {

class WindTurbine final : public Plant {
public:
    engine::Ref<engine::Animator> animator;

    void Awake() override;
    // First frame: the step routine starts, its first step at once.
    void Start() override;
    // A working turbine ignores taps; an expired one is renewed.
    void Tap() override;
    void LifeTimeRestored() override { UpdateLifeBar(); }

private:
    enum class LastStep { None, Alive, Expired };
    engine::Routine AddEnergy();
    void Step();
    void Show();

    LastStep lastStep_ = LastStep::None;
};

}  // namespace game
