// Stats records of the building kinds: BuildingType and the records derived from it, one per
// family.
#pragma once

#include <cstdint>
#include <string>

// The records live in their own namespace: placed-building components of the same names
// (a battery, for one) belong to the production code.
namespace game::stats {

// What every kind has: its key, its two upgrade levels, its build price and next upgrade prices.
struct BuildingType {
    std::string name;         // also the prefix of the kind's saved keys
    int32_t LifeTimelvl = 0;  // lifetime line (plants), heat capacity line (generators)
    int32_t productionlvl = 0;
    double price = 0;
    double upgradeProductionPrice = 0;
    double upgradeLifeTimePrice = 0;
};

struct PowerPlant : BuildingType {
    double powerProduction = 0;  // straight into the power stock; only the wind turbine has it
    double heatProduction = 0;   // per second, shared among the linked generators
    double lifeTime = 0;         // seconds bought by one build or renewal
};

struct Generator : BuildingType {
    double heatConversion = 0;   // heat turned into power per second
    double heatCapacitance = 0;  // heat held before the generator explodes
};

struct ResearchCenter : BuildingType {
    double resPointsProduction = 0;
};

struct Office : BuildingType {
    double powerConversion = 0;  // power sold per second
};

struct ResourcesProducer : BuildingType {
    double resourcesProduction = 0;  // kept and saved, read by nothing
};

struct Battery : BuildingType {
    double Capacity = 0;
};

}  // namespace game::stats
