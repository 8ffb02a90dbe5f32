// The fourteen heat plant kinds: each is a HeatPlant bound to its record, title and manager technology.
#include "game/production/HeatPlants.h"

namespace game {
namespace {

// Kind tables: the record read at each use, the info-window title, the manager technology.
constexpr PlantKind kSolarPanel{&stats::Catalogue::solarPanel, "STRING_PLANTS_SOLAR_PANEL", 6};
constexpr PlantKind kCoalBurner{&stats::Catalogue::coalBurner, "STRING_PLANTS_COAL_BURNER", 9};
constexpr PlantKind kGasBurner{&stats::Catalogue::gasBurner, "STRING_PLANTS_GAS_BURNER", 12};
constexpr PlantKind kNuclearReactor{&stats::Catalogue::nuclearReactor, "STRING_PLANTS_NUCLEAR_REACTOR", 14};
constexpr PlantKind kThermoNuclear{&stats::Catalogue::thermoNuclear, "STRING_PLANTS_THERMO_REACTOR", 17};
constexpr PlantKind kFusionReactor{&stats::Catalogue::fusionReactor, "STRING_PLANTS_FUSION_REACTOR", 20};
constexpr PlantKind kTokamak{&stats::Catalogue::tokamak, "STRING_PLANTS_TOKAMAK", 23};
constexpr PlantKind kStellerator{&stats::Catalogue::stellarator, "STRING_PLANTS_STELLARATOR", 26};
constexpr PlantKind kUFOReactor{&stats::Catalogue::ufoReactor, "STRING_PLANTS_UFOREACTOR", 28};
constexpr PlantKind kArcReactor{&stats::Catalogue::arcReactor, "STRING_PLANTS_ARCREACTOR", 30};
constexpr PlantKind kCosmicRadiationReactor{&stats::Catalogue::cosmicRadiationReactor, "STRING_PLANTS_COSMIC_RADIATION_REACTOR", 34};
constexpr PlantKind kGeohermalReactor{&stats::Catalogue::geoThermalReactor, "STRING_PLANTS_GEOTHERMAL_REACTOR", 36};
constexpr PlantKind kTeslaReactor{&stats::Catalogue::teslaReactor, "STRING_PLANTS_TESLA_REACTOR", 38};
constexpr PlantKind kDarkEnergyReactor{&stats::Catalogue::darkEnergyReactor, "STRING_PLANTS_DARK_ENERGY_REACTOR", 41};

}  // namespace

SolarPanel::SolarPanel() : HeatPlant(kSolarPanel, /*drawsBarFirst=*/true) {}
CoalBurner::CoalBurner() : HeatPlant(kCoalBurner) {}
GasBurner::GasBurner() : HeatPlant(kGasBurner) {}
NuclearReactor::NuclearReactor() : HeatPlant(kNuclearReactor) {}
ThermoNuclear::ThermoNuclear() : HeatPlant(kThermoNuclear) {}
FusionReactor::FusionReactor() : HeatPlant(kFusionReactor) {}
Tokamak::Tokamak() : HeatPlant(kTokamak) {}
Stellerator::Stellerator() : HeatPlant(kStellerator) {}
UFOReactor::UFOReactor() : HeatPlant(kUFOReactor) {}
ArcReactor::ArcReactor() : HeatPlant(kArcReactor) {}
CosmicRadiationReactor::CosmicRadiationReactor() : HeatPlant(kCosmicRadiationReactor) {}
GeohermalReactor::GeohermalReactor() : HeatPlant(kGeohermalReactor) {}
TeslaReactor::TeslaReactor() : HeatPlant(kTeslaReactor) {}
DarkEnergyReactor::DarkEnergyReactor() : HeatPlant(kDarkEnergyReactor) {}

}  // namespace game
