// The fourteen heat plant kinds: each is a HeatPlant; its kind row (by building-type number) gives
// its record, title and manager technology.
#pragma once

#include "game/production/HeatPlant.h"

namespace game {

class SolarPanel final : public HeatPlant {};

class CoalBurner final : public HeatPlant {};

class GasBurner final : public HeatPlant {};

class NuclearReactor final : public HeatPlant {};

class ThermoNuclear final : public HeatPlant {};

class FusionReactor final : public HeatPlant {};

class Tokamak final : public HeatPlant {};

class Stellerator final : public HeatPlant {};

class UFOReactor final : public HeatPlant {};

class ArcReactor final : public HeatPlant {};

class CosmicRadiationReactor final : public HeatPlant {};

class GeohermalReactor final : public HeatPlant {};

class TeslaReactor final : public HeatPlant {};

class DarkEnergyReactor final : public HeatPlant {};

}  // namespace game
