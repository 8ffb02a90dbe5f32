// The fourteen heat plant kinds: each is a HeatPlant bound to its record, title and manager technology.
#pragma once

#include "game/production/HeatPlant.h"

namespace game {

// The solar panel draws its bar at the start of each step; the others while producing or expiring.
class SolarPanel final : public HeatPlant {
public:
    SolarPanel();
};

class CoalBurner final : public HeatPlant {
public:
    CoalBurner();
};

class GasBurner final : public HeatPlant {
public:
    GasBurner();
};

class NuclearReactor final : public HeatPlant {
public:
    NuclearReactor();
};

class ThermoNuclear final : public HeatPlant {
public:
    ThermoNuclear();
};

class FusionReactor final : public HeatPlant {
public:
    FusionReactor();
};

class Tokamak final : public HeatPlant {
public:
    Tokamak();
};

class Stellerator final : public HeatPlant {
public:
    Stellerator();
};

class UFOReactor final : public HeatPlant {
public:
    UFOReactor();
};

class ArcReactor final : public HeatPlant {
public:
    ArcReactor();
};

class CosmicRadiationReactor final : public HeatPlant {
public:
    CosmicRadiationReactor();
};

class GeohermalReactor final : public HeatPlant {
public:
    GeohermalReactor();
};

class TeslaReactor final : public HeatPlant {
public:
    TeslaReactor();
};

class DarkEnergyReactor final : public HeatPlant {
public:
    DarkEnergyReactor();
};

}  // namespace game
