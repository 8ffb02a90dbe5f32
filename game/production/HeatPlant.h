// Base of the fourteen heat plants: once a second, hand the kind's heat to the linked generators.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/production/Plant.h"

namespace game {

class UniversalPlantManager;

class HeatPlant : public Plant {
public:
    engine::Ref<UniversalPlantManager> plantManager;

    void Awake() override;
    // First frame: the step routine starts, its first step at once.
    void Start() override;
    // Renews an expired plant, or opens the info window of a working one.
    void Tap() override;

protected:
    HeatPlant() = default;
    // A producing plant's bar still counts the second it is producing in.
    double LifetimeShown() const override { return TintedWorking() ? lifetime + 1 : lifetime; }

private:
    engine::Routine ExportHeat();
    // One step; false when the link check has destroyed the plant.
    bool Step(bool checkLinks);
    void SendHeat(double heat);
    void OpenInfoWindow();
};

}  // namespace game
