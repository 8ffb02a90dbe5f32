// The building catalogue: one stats record per kind, their level-0 figures, figures from levels,
// upgrade prices.
#include "game/economy/Catalogue.h"

#include <cmath>

namespace game::stats {
namespace {

// Growth factors the price table was balanced with in single precision; widened as they are.
constexpr double k2_8f = static_cast<double>(2.8f);
constexpr double k3_165f = static_cast<double>(3.165f);
constexpr double k1_78f = static_cast<double>(1.78f);
constexpr double k3_7f = static_cast<double>(3.7f);

// A figure's base times its line's factor once per level.
double Grown(double base, double factor, int32_t level) {
    // Level 0 gives the base itself, as the factor's power is then 1; a base of 400 growing by 1.5
    // is 900 at level 2.
    return base * std::pow(factor, level);
}

// One row of a plant's constants. The member pointers name the record and the output field to
// write, so the same loops serve heat plants and the wind turbine without a branch.
struct PlantLine {
    PowerPlant Catalogue::*record;
    const char* name;
    double price;
    double PowerPlant::*output;  // heat for the heat plants, power for the wind turbine
    double outputBase;           // per second at level 0, before the prestige multiplier
    double lifeTime;
    double productionPrice, productionPriceGrowth;
    double lifeTimePrice, lifeTimePriceGrowth;
    bool halved;  // the gas burner's heat and upgrade prices are balanced at half their bases
};

constexpr double PowerPlant::*kHeat = &PowerPlant::heatProduction;

constexpr PlantLine kPlants[] = {
    {&Catalogue::windTurbine, "WindTurbine", 1, &PowerPlant::powerProduction, 0.5, 5, 250, k2_8f,
     15, 12, false},
    {&Catalogue::solarPanel, "SolarPanel", 200, kHeat, 10, 30, 1000, k3_165f, 10000, k3_165f,
     false},
    {&Catalogue::coalBurner, "CoalBurner", 155000, kHeat, 680, 300, 125000, 10, 5e6, 8, false},
    {&Catalogue::gasBurner, "GasBurner", 7.5e6, kHeat, 50000, 300, 4e7, 2, 2.5e8, 8, true},
    {&Catalogue::nuclearReactor, "NuclearReactor", 6e8, kHeat, 1.2e6, 600, 5e9, 2, 5e10, 8, false},
    {&Catalogue::thermoNuclear, "ThermoNuclear", 2.5e10, kHeat, 5e7, 600, 1e11, 2, 5e11, 8, false},
    {&Catalogue::fusionReactor, "FusionReactor", 8.55e11, kHeat, 2.5e9, 600, 1e14, 2, 5e14, 8,
     false},
    {&Catalogue::tokamak, "Tokamak", 7.5e13, kHeat, 1.5e11, 600, 1e17, 2, 5e17, 8, false},
    {&Catalogue::stellarator, "Stellarator", 4.55e15, kHeat, 1e13, 700, 1e20, k1_78f, 5e20, 8,
     false},
    {&Catalogue::ufoReactor, "UFOReactor", 2.95e17, kHeat, 5e14, 800, 5e22, k1_78f, 2.5e23, 8,
     false},
    {&Catalogue::arcReactor, "ArcReactor", 2.996e19, kHeat, 5e16, 800, 2e25, k1_78f, 1e26, 8,
     false},
    {&Catalogue::cosmicRadiationReactor, "CosmicRadiationReactor", 3e21, kHeat, 5e18, 1000, 2e28,
     k1_78f, 1e29, 8, false},
    {&Catalogue::geoThermalReactor, "GeoThermalReactor", 3e23, kHeat, 5e20, 1000, 2e31, k1_78f,
     1e32, 8, false},
    {&Catalogue::teslaReactor, "TeslaReactor", 3e25, kHeat, 5e22, 1200, 2e34, k1_78f, 1e35, 8,
     false},
    {&Catalogue::darkEnergyReactor, "DarkEnergyReactor", 3e27, kHeat, 5e24, 1200, 2e37, k1_78f,
     1e38, 8, false},
};
// These pick rows by position, so a row inserted or moved in kPlants must be matched here. The
// table has the UFO reactor before the arc reactor, the reverse of Catalogue::plants.
constexpr const PlantLine& kGasBurner = kPlants[3];
constexpr const PlantLine& kUfoReactor = kPlants[9];
constexpr const PlantLine& kArcReactor = kPlants[10];

// One row of a generator's constants: conversion and capacity are the level-0 bases before the
// multiplier.
struct GeneratorLine {
    Generator Catalogue::*record;
    const char* name;
    double price;
    double conversion, capacity;
    bool declaredWithPrestige;  // the small generator starts without the multiplier
};

constexpr GeneratorLine kGenerators[] = {
    {&Catalogue::smallGenerator, "SmallGenerator", 1000, 10, 100, false},
    {&Catalogue::mediumGenerator, "MediumGenerator", 1e5, 1000, 1e4, true},
    {&Catalogue::bigGenerator, "BigGenerator", 1e8, 1e5, 1e6, true},
    {&Catalogue::theBiggestGenerator, "TheBiggestGenerator", 1e11, 1e7, 1e8, true},
    {&Catalogue::ultraGenerator, "UltraGenerator", 1e13, 1e9, 1e10, true},
};
// Also picked by position: index 3 is the fourth row of kGenerators.
constexpr const GeneratorLine& kTheBiggestGenerator = kGenerators[3];

struct ResearchLine {
    ResearchCenter Catalogue::*record;
    const char* name;
    double price;
    double production;
};

constexpr ResearchLine kResearchCenters[] = {
    {&Catalogue::smallResearchCenter, "SmallResearchCenter", 1000, 1},
    {&Catalogue::bigResearchCenter, "BigResearchCenter", 1e7, 100},
    {&Catalogue::theBiggestResearchCenter, "TheBiggestResearchCenter", 1e10, 10000},
};

struct OfficeLine {
    Office Catalogue::*record;
    const char* name;
    double price;
    double declaredConversion;
    // For office 3 at level 0 and multiplier 1, DeclareBuildings() gives 200 while
    // RecalculateBuildings() gives 2500.
    double conversion;  // the base from levels; differs from the declared one for office 3 only
    bool doubled;
};

constexpr OfficeLine kOffices[] = {
    {&Catalogue::office1, "Office1", 50, 5, 5, true},
    {&Catalogue::office2, "Office2", 150000, 100, 100, true},
    {&Catalogue::office3, "Office3", 5.5e8, 200, 2500, false},
    {&Catalogue::office4, "Office4", 1.5e10, 1.5e5, 1.5e5, false},
    {&Catalogue::office5, "Office5", 1e13, 2.4e6, 2.4e6, false},
    {&Catalogue::office6, "Office6", 5e16, 1e8, 1e8, false},
    {&Catalogue::office7, "Office7", 5.5e19, 5e11, 5e11, false},
    {&Catalogue::office8, "Office8", 5.5e21, 5e13, 5e13, false},
};
// Index 5 is office 6, since the rows count from 0.
constexpr const OfficeLine& kOffice6 = kOffices[5];

struct ProducerLine {
    ResourcesProducer Catalogue::*record;
    const char* name;
    double price;
};

constexpr ProducerLine kProducers[] = {
    {&Catalogue::coalMine, "CoalMine", 155000},
    {&Catalogue::gasTank, "GasTank", 5e7},
};
// Written by DeclareBuildings() alone; no level or multiplier changes it.
constexpr double kProducerOutput = 3;

constexpr const char* kBatteryName = "Battery";
constexpr double kBatteryPrice = 50;
constexpr double kBatteryCapacity = 100;

// Applied to the gas burner's heat and both its upgrade prices, not to its build price or
// lifetime. Its base of 50000 heat becomes 25000 at level 0 and multiplier 1.
double Halved(const PlantLine& line, double value) {
    return line.halved ? value * 0.5 : value;
}

// Puts one plant back to level 0 with its base figures. The upgrade prices are left as they were,
// so the caller has to run UpgradePrices() afterwards.
void DeclarePlant(Catalogue& c, const PlantLine& line, double m) {
    PowerPlant& plant = c.*line.record;
    plant.LifeTimelvl = 0;
    plant.productionlvl = 0;
    plant.price = line.price;
    plant.powerProduction = 0;
    plant.heatProduction = 0;
    // Both outputs were cleared just above, so only the one the row names ends up with a value.
    plant.*line.output = Halved(line, line.outputBase * m);
    plant.lifeTime = line.lifeTime;
}

// The levels come as arguments instead of from the record, because a whole family can follow the
// small generator's levels. With lp 2, ll 1 and multiplier 1 the medium generator gets 1000 *
// 1.5625 = 1562.5 conversion and 10000 * 2 = 20000 capacity.
void SetGeneratorFigures(Generator& g, const GeneratorLine& line, int32_t lp, int32_t ll,
                         double m) {
    g.heatConversion = Grown(line.conversion, 1.25, lp) * m;
    g.heatCapacitance = Grown(line.capacity, 2, ll) * m;
}

double Doubled(const OfficeLine& line, double value) {
    return line.doubled ? value * 2 : value;
}

// Works from the row's base for levels, not the declared one. Office 2 at level 2 and multiplier 1
// sells 100 * 2.25 * 2 = 450.
void SetOfficeConversion(Office& office, const OfficeLine& line, int32_t lp, double m) {
    office.powerConversion = Doubled(line, Grown(line.conversion, 1.5, lp) * m);
}

}  // namespace

// Only the lists and the names are ready after construction; prices and figures stay 0 until
// DeclareBuildings() fills them.
Catalogue::Catalogue()
    : plants{&windTurbine,       &solarPanel,    &coalBurner,       &gasBurner,
             &nuclearReactor,    &thermoNuclear, &fusionReactor,    &tokamak,
             &stellarator,       &arcReactor,    &ufoReactor,       &cosmicRadiationReactor,
             &geoThermalReactor, &teslaReactor,  &darkEnergyReactor},
      generators{&smallGenerator, &mediumGenerator, &bigGenerator, &theBiggestGenerator,
                 &ultraGenerator},
      offices{&office1, &office2, &office3, &office4, &office5, &office6, &office7, &office8} {
    SetNames();
}

// The names are more than labels: the economy's field table builds the plants', generators' and
// offices' saved keys from them, and GeneratorNamed() compares against them. Changing one changes
// the keys that are looked up.
void Catalogue::SetNames() {
    for (const PlantLine& line : kPlants) (this->*line.record).name = line.name;
    for (const GeneratorLine& line : kGenerators) (this->*line.record).name = line.name;
    for (const ResearchLine& line : kResearchCenters) (this->*line.record).name = line.name;
    for (const OfficeLine& line : kOffices) (this->*line.record).name = line.name;
    for (const ProducerLine& line : kProducers) (this->*line.record).name = line.name;
    battery.name = kBatteryName;
}

void Catalogue::DeclareBuildings(double prestidgeMultiplier) {
    const double m = prestidgeMultiplier;
    SetNames();
    for (const PlantLine& line : kPlants) DeclarePlant(*this, line, m);
    for (const GeneratorLine& line : kGenerators) {
        Generator& g = this->*line.record;
        // With a multiplier of 3 the small generator still starts at 10 conversion and 100
        // capacity, while the medium one starts at 3000 and 30000. RecalculateBuildings() applies
        // the multiplier to the small one too.
        const double gm = line.declaredWithPrestige ? m : 1;
        g.LifeTimelvl = 0;
        g.productionlvl = 0;
        g.price = line.price;
        g.heatConversion = line.conversion * gm;
        g.heatCapacitance = line.capacity * gm;
    }
    for (const ResearchLine& line : kResearchCenters) {
        ResearchCenter& centre = this->*line.record;
        centre.productionlvl = 0;
        centre.price = line.price;
        // Research output takes no multiplier, here or in RecalculateBuildings().
        centre.resPointsProduction = line.production;
    }
    for (const OfficeLine& line : kOffices) {
        Office& office = this->*line.record;
        office.productionlvl = 0;
        office.price = line.price;
        office.powerConversion = Doubled(line, line.declaredConversion * m);
    }
    for (const ProducerLine& line : kProducers) {
        ResourcesProducer& producer = this->*line.record;
        producer.productionlvl = 0;
        producer.price = line.price;
        producer.resourcesProduction = kProducerOutput;
    }
    battery.productionlvl = 0;
    battery.price = kBatteryPrice;
    battery.Capacity = kBatteryCapacity;
    // Last, because the prices are worked out from the levels just reset.
    UpgradePrices();
}

// Works from the table's bases and the stored levels, never from the previous figures, so repeated
// calls do not compound. Build prices other than the gas burner's are left alone and must already
// have been declared.
void Catalogue::RecalculateBuildings(double prestidgeMultiplier) {
    const double m = prestidgeMultiplier;
    SetNames();
    for (const PlantLine& line : kPlants) {
        PowerPlant& plant = this->*line.record;
        // Lifetime doubles with each level and ignores the multiplier: the wind turbine's 5 s
        // become 40 s at level 3.
        plant.lifeTime = Grown(line.lifeTime, 2, plant.LifeTimelvl);
        // Plants use their own levels. The solar panel at production level 2 with multiplier 3
        // gives 10 * 2.25 * 3 = 67.5 heat.
        plant.*line.output = Halved(line, Grown(line.outputBase, 1.5, plant.productionlvl) * m);
    }
    gasBurner.price = kGasBurner.price;  // the only price the recalculation sets
    // All five generators take the small one's levels, so a level stored in another generator's
    // record has no effect on its figures here, though it still sets that record's upgrade prices.
    for (const GeneratorLine& line : kGenerators) {
        SetGeneratorFigures(this->*line.record, line, smallGenerator.productionlvl,
                            smallGenerator.LifeTimelvl, m);
    }
    // Likewise, office 1's level decides the conversion of every office.
    for (const OfficeLine& line : kOffices) {
        SetOfficeConversion(this->*line.record, line, office1.productionlvl, m);
    }
    for (const ResearchLine& line : kResearchCenters) {
        (this->*line.record).resPointsProduction =
            Grown(line.production, 1.25, smallResearchCenter.productionlvl);
    }
    battery.Capacity = Grown(kBatteryCapacity, 1.5, battery.productionlvl);
    UpgradePrices();
}

// Each price is the base grown by the record's own level, so it is the cost of the next upgrade:
// the wind turbine's production costs 250 at level 0 and about 700 at level 1. Kinds without a
// lifetime line keep their upgradeLifeTimePrice untouched.
void Catalogue::UpgradePrices() {
    for (const PlantLine& line : kPlants) {
        PowerPlant& plant = this->*line.record;
        plant.upgradeProductionPrice = Halved(
            line, Grown(line.productionPrice, line.productionPriceGrowth, plant.productionlvl));
        plant.upgradeLifeTimePrice =
            Halved(line, Grown(line.lifeTimePrice, line.lifeTimePriceGrowth, plant.LifeTimelvl));
    }
    for (Generator* g : generators) {
        g->upgradeProductionPrice = Grown(400, 1.5, g->productionlvl);
        g->upgradeLifeTimePrice = Grown(1000, k3_7f, g->LifeTimelvl);
    }
    for (const ResearchLine& line : kResearchCenters) {
        ResearchCenter& centre = this->*line.record;
        centre.upgradeProductionPrice = Grown(25000, 1.5, centre.productionlvl);
    }
    for (Office* office : offices)
        office->upgradeProductionPrice = Grown(1000, 4, office->productionlvl);
    for (const ProducerLine& line : kProducers) {
        ResourcesProducer& producer = this->*line.record;
        producer.upgradeProductionPrice = Grown(400, 1.5, producer.productionlvl);
    }
    battery.upgradeProductionPrice = Grown(300, 2, battery.productionlvl);
    // An empty std::function throws when called, hence the test. The hook sees the finished
    // prices; one that called UpgradePrices() itself would recurse.
    if (afterUpgradePrices) afterUpgradePrices();
}

void Catalogue::CalculateNewBuildings(double prestidgeMultiplier) {
    // Level 0 never counts as agreement, so two offices both at 0 still go through the update,
    // while two at level 3 pass this test.
    const bool officesAgree =
        office6.productionlvl != 0 && office6.productionlvl == office1.productionlvl;
    // Leaves before anything is written, so afterUpgradePrices does not run on this path.
    if (officesAgree && smallGenerator.LifeTimelvl == theBiggestGenerator.LifeTimelvl) return;
    const double m = prestidgeMultiplier;

    office6.productionlvl = office1.productionlvl;
    office6.price = kOffice6.price;
    SetOfficeConversion(office6, kOffice6, office6.productionlvl, m);

    // Unlike office 6 and the generator, the two reactors copy no levels: they are declared afresh
    // at level 0 with their table price and base output.
    DeclarePlant(*this, kUfoReactor, m);
    DeclarePlant(*this, kArcReactor, m);

    // The levels are stored in the record as well as used for the figures, because UpgradePrices()
    // below reads each generator's own.
    theBiggestGenerator.productionlvl = smallGenerator.productionlvl;
    theBiggestGenerator.LifeTimelvl = smallGenerator.LifeTimelvl;
    theBiggestGenerator.price = kTheBiggestGenerator.price;
    SetGeneratorFigures(theBiggestGenerator, kTheBiggestGenerator,
                        theBiggestGenerator.productionlvl, theBiggestGenerator.LifeTimelvl, m);
    UpgradePrices();
}

// The match is exact, case included: "SmallGenerator" is found, "smallGenerator" is not. The
// pointer leads into this catalogue and is valid as long as the catalogue is.
Generator* Catalogue::GeneratorNamed(std::string_view generatorSize) {
    for (Generator* g : generators) {
        if (g->name == generatorSize) return g;
    }
    return nullptr;
}

}  // namespace game::stats
