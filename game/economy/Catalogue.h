// The building catalogue: one stats record per kind, their level-0 figures, figures from levels,
// upgrade prices.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "game/economy/BuildingType.h"

namespace game::stats {

// Plain data plus the three computations over it. The economy manager owns one and passes its
// prestige multiplier in; nothing here is global. Placed buildings read these records at each use,
// so a change here reaches every building of the kind at once.
class Catalogue {
public:
    Catalogue();
    // The lists point into this object, so it stays where it was made.
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    PowerPlant windTurbine, solarPanel, coalBurner, gasBurner, nuclearReactor, thermoNuclear,
        fusionReactor, tokamak, stellarator, ufoReactor, arcReactor, cosmicRadiationReactor,
        geoThermalReactor, teslaReactor, darkEnergyReactor;
    Generator smallGenerator, mediumGenerator, bigGenerator, theBiggestGenerator, ultraGenerator;
    ResearchCenter smallResearchCenter, bigResearchCenter, theBiggestResearchCenter;
    Office office1, office2, office3, office4, office5, office6, office7, office8;
    ResourcesProducer coalMine, gasTank;
    Battery battery;

    // Fixed views over the records above, in the order the save and achievement loops walk them
    // (the arc reactor comes before the UFO reactor here).
    const std::array<PowerPlant*, 15> plants;
    const std::array<Generator*, 5> generators;
    const std::array<Office*, 8> offices;

    // Runs at the end of every UpgradePrices(), including the ones that end the operations below.
    std::function<void()> afterUpgradePrices;

    // Every kind at level 0 (research centres, offices, mine, tank and battery keep their
    // LifeTimelvl), then UpgradePrices().
    void DeclareBuildings(double prestidgeMultiplier);
    // Figures again from the stored levels; families read their first record's levels.
    // Then UpgradePrices().
    void RecalculateBuildings(double prestidgeMultiplier);
    // Upgrade prices of every kind from its own levels; they do not depend on the multiplier.
    void UpgradePrices();
    // The upgrade panel's entry after each upgrade bought: the same as UpgradePrices().
    void UpdateUpgradePrices() { UpgradePrices(); }
    // Brings office 6, the UFO and arc reactors and the biggest generator in line with their
    // families unless they already agree. Then UpgradePrices().
    void CalculateNewBuildings(double prestidgeMultiplier);

    // The generator record a placed generator's size text names; null for an unknown name.
    Generator* GeneratorNamed(std::string_view generatorSize);

private:
    void SetNames();
};

}  // namespace game::stats
