// One row per building kind, in building-type order.
#include "game/economy/BuildingKinds.h"

namespace game {
namespace {

using stats::Catalogue;
using F = KindFamily;

// Keeps the fixed facts about the 34 building kinds in one compile-time table and answers lookups
// by building-type number. A row ties the number to names, technologies, a menu card and upgrade
// lines, and carries a small function that finds the kind's stats record in whichever catalogue it
// is handed. Levels and production figures therefore stay in the catalogue, and the table is only
// read. Lookups by number go through one range check and then index the array directly, so a row's
// place must equal its building-type number; the build stops when it does not.
template <auto Record>
stats::BuildingType* Read(Catalogue& c) {
    // The member pointer is a template argument, so a separate plain function exists for each
    // record named in the table and its address fits BuildingKind::Reader. The records have
    // different types, such as PowerPlant or Office; the return converts their addresses to the
    // shared base. The result points into `c` and lasts only as long as that catalogue.
    return &(c.*Record);
}

// Stands for "no technology": index -1, price 0 and no text field. The zero price does not mean a
// free technology, so test the index before using the price or the text. Generators, for example,
// have it for both their technology and their manager.
constexpr Technology kNone{};
// The coal mine and the gas tank use this card. BuildCard has no default values, so a position
// left out would become 0, which is the wind turbine's place in the menu, and not the -1 that
// means "not offered".
constexpr BuildCard kNoCard{-1, nullptr, CardDesc::None, nullptr, CardFigure::None};
// The null handler marks a missing upgrade line. Kinds with one line have it as their second, and
// later members of a family have it twice: office 2, for instance, has no lines because the office
// family upgrades through the row of office 1.
constexpr UpgradeLine kNoLine{};

// For the heat plants, whose cards differ only in position and field names. The wind turbine's row
// writes its card out in full because it pairs the same lifetime figure with CardDesc::Power. The
// card keeps the pointers and not copies of the text, so pass string literals. They are ids that
// match the menu's field names, so a spelling such as "coalBUrnerDesc" must not be tidied here
// alone.
constexpr BuildCard PlantCard(int32_t position, const char* desc, const char* lifeTime) {
    return {position, desc, CardDesc::Heat, lifeTime, CardFigure::LifeTime};
}
// The generators' counterpart of PlantCard: the second line shows the heat held instead of a
// lifetime. GeneratorCard(2, "gen1Desc", "gen1MaxHeatTxt") gives the small generator menu place 2,
// although its building type is 13.
constexpr BuildCard GeneratorCard(int32_t position, const char* desc, const char* maxHeat) {
    return {position, desc, CardDesc::Converts, maxHeat, CardFigure::MaxHeat};
}
// For kinds without a second line: offices, research centres and the battery. The null figure name
// goes together with CardFigure::None, so check the figure before reading the name.
constexpr BuildCard Card(int32_t position, const char* desc, CardDesc what) {
    return {position, desc, what, nullptr, CardFigure::None};
}

// The names of templates 27 to 30, 32 and 33 are this game's own choice.
constexpr std::array<BuildingKind, kBuildingTypeCount> kKinds = {{
    {0, "WindPlant_Tile", "windplant", Read<&Catalogue::windTurbine>, F::WindTurbine, "STRING_PLANTS_WIND_TURBINE",
     kNone, {3, 300, "windTurbineManagerPriceTxt"},
     {0, "wTurbineDesc", CardDesc::Power, "wTurbineLifeTimeText", CardFigure::LifeTime}, 0,
     {"WindTurbineProduction", "turbinePrice1Text", "turbinelvl1Text"},
     {"WindTurbineLifeTime", "turbinePrice2Text", "turbinelvl2Text"}},
    {1, "Office1_Tile", "office1", Read<&Catalogue::office1>, F::Office, "STRING_PLANTS_OFFICE1",
     {2, 500, "office1PriceTxt"}, kNone, Card(3, "office1Desc", CardDesc::Sells), 12,
     {"OfficeProduction", "officePriceText", "officelvlText"}, kNoLine},
    {2, "Office2_Tile", "office2", Read<&Catalogue::office2>, F::Office, "STRING_PLANTS_OFFICE2",
     {8, 50000, "office2PriceTxt"}, kNone, Card(7, "office2Desc", CardDesc::Sells), -1, kNoLine, kNoLine},
    {3, "Office3_Tile", "office3", Read<&Catalogue::office3>, F::Office, "STRING_PLANTS_OFFICE3",
     {15, 4e8, "office3PriceTxt"}, kNone, Card(12, "office3Desc", CardDesc::Sells), -1, kNoLine, kNoLine},
    {4, "Office4_Tile", "office4", Read<&Catalogue::office4>, F::Office, "STRING_PLANTS_OFFICE4",
     {18, 1e10, "office4PriceTxt"}, kNone, Card(15, "office4Desc", CardDesc::Sells), -1, kNoLine, kNoLine},
    {5, "Office5_Tile", "office5", Read<&Catalogue::office5>, F::Office, "STRING_PLANTS_OFFICE5",
     {21, 5e11, "office5PriceTxt"}, kNone, Card(17, "office5Desc", CardDesc::Sells), -1, kNoLine, kNoLine},
    {6, "ResearchCenter_Small_Tile", "researchcenter_small", Read<&Catalogue::smallResearchCenter>,
     F::ResearchCenter, "STRING_PLANTS_SMALL_RESEARCH_CENTER", {1, 100, "rescenterPriceTxt"}, kNone,
     Card(4, "smallResCenterDesc", CardDesc::Research), 13,
     {"ResearchCenterProduction", "resPriceText", "reslvlText"}, kNoLine},
    {7, "ResearchCenter_Tile", "researchcenter", Read<&Catalogue::bigResearchCenter>, F::ResearchCenter,
     "STRING_PLANTS_BIG_RESEARCH_CENTER", {11, 3e6, "bigResCenterPriceTxt"}, kNone,
     Card(10, "bigResCenterDesc", CardDesc::Research), -1, kNoLine, kNoLine},
    {8, "Battery_Tile", "battery", Read<&Catalogue::battery>, F::Battery, "STRING_PLANTS_BATTERY",
     {4, 250, "batteriesPriceTxt"}, kNone, Card(5, "batteryDesc", CardDesc::Capacity), 14,
     {"BatteryProduction", "batteryPriceText", "batterylvlText"}, kNoLine},
    {9, "CoalMine_Tile", "coalmine", Read<&Catalogue::coalMine>, F::ResourcesProducer, "STRING_PLANTS_COAL_MINE",
     kNone, kNone, kNoCard, -1, kNoLine, kNoLine},
    {10, "CoalPlant_Tile", "coalplant", Read<&Catalogue::coalBurner>, F::HeatPlant, "STRING_PLANTS_COAL_BURNER",
     {7, 50000, "coalBurnerPriceTxt"}, {9, 15000, "coalBurnerManagerPriceTxt"},
     PlantCard(6, "coalBUrnerDesc", "coalBurnerLifeTimeTxt"), 2,
     {"CoalBurnerProduction", "coalBurnerPrice1Text", "coalBurnerlvl1Text"},
     {"CoalBurnerLifeTime", "coalBurnerPrice2Text", "coalBurnerlvl2Text"}},
    {11, "GasTank_Tile", "gastank", Read<&Catalogue::gasTank>, F::ResourcesProducer, "STRING_PLANTS_GAS_TANK",
     kNone, kNone, kNoCard, -1, kNoLine, kNoLine},
    {12, "GasPlant_Tile", "gasplant", Read<&Catalogue::gasBurner>, F::HeatPlant, "STRING_PLANTS_GAS_BURNER",
     {10, 2e6, "gasBurnerPriceTxt"}, {12, 1e6, "gasBurnerManagerPriceTxt"},
     PlantCard(9, "gasBurnerDesc", "gasBurnerLifeTimeTxt"), 3,
     {"GasBurnerProduction", "gasBurnerPrice1Text", "gasBurnerlvl1Text"},
     {"GasBurnerLifeTime", "gasBurnerPrice2Text", "gasBurnerlvl2Text"}},
    {13, "Generator1_Tile", "generator1", Read<&Catalogue::smallGenerator>, F::Generator,
     "STRING_PLANTS_SMALL_GENERATOR", kNone, kNone, GeneratorCard(2, "gen1Desc", "gen1MaxHeatTxt"), 11,
     {"GeneratorEfectiveness", "generatorPrice1Text", "generatorlvl1Text"},
     {"GeneratorMaxHeat", "generatorPrice2Text", "generatorlvl2Text"}},
    {14, "Generator2_Tile", "generator2", Read<&Catalogue::mediumGenerator>, F::Generator,
     "STRING_PLANTS_MEDIUM_GENERATOR", kNone, kNone, GeneratorCard(8, "gen2Desc", "gen2MaxHeatTxt"), -1, kNoLine,
     kNoLine},
    {15, "Generator3_Tile", "generator3", Read<&Catalogue::bigGenerator>, F::Generator, "STRING_PLANTS_BIG_GENERATOR",
     kNone, kNone, GeneratorCard(13, "gen3Desc", "gen3MaxHeatText"), -1, kNoLine, kNoLine},
    {16, "NuclearReactor_Tile", "nuclearreactor", Read<&Catalogue::nuclearReactor>, F::HeatPlant,
     "STRING_PLANTS_NUCLEAR_REACTOR", {13, 2e8, "nuclearReactorPriceTxt"},
     {14, 1e8, "nuclearReactorManagerPriceTxt"}, PlantCard(11, "nuclearReactorDesc", "nuclearReactorLifeTimeTxt"), 4,
     {"NuclearReactorProduction", "nuclearPrice1Text", "nuclearlvl1Text"},
     {"NuclearReactorLifeTime", "nuclearPrice2Text", "nuclearlvl2Text"}},
    {17, "ThermoNuclearReactor_Tile", "thermonuclearreactor", Read<&Catalogue::thermoNuclear>, F::HeatPlant,
     "STRING_PLANTS_THERMO_REACTOR", {16, 5e9, "thermoNuclearPriceTxt"},
     {17, 2e9, "thermoNuclearManagerPriceTxt"}, PlantCard(14, "thermoDesc", "thermoLifeTimeTxt"), 5,
     {"ThermoNuclearReactorProduction", "thermoNuclearPrice1Text", "thermoNuclearlvl1Text"},
     {"ThermoNuclearReactorLifeTime", "thermoNuclearPrice2Text", "thermoNuclearlvl2Text"}},
    {18, "FusionReactor_Tile 1", "fusionreactor", Read<&Catalogue::fusionReactor>, F::HeatPlant,
     "STRING_PLANTS_FUSION_REACTOR", {19, 5e11, "fusionReactorPriceTxt"},
     {20, 8e9, "fusionReactorManagerPriceTxt"}, PlantCard(16, "fusionDesc", "fusionLifeTimeTxt"), 6,
     {"FusionReactorProduction", "fusionPrice1Text", "fusionlvl1Text"},
     {"FusionReactorLifeTime", "fusionPrice2Text", "fusionlvl2Text"}},
    {19, "Tokamak_Tile", "tokamak", Read<&Catalogue::tokamak>, F::HeatPlant, "STRING_PLANTS_TOKAMAK",
     {22, 1e13, "tokamakPriceTxt"}, {23, 8e11, "tokamakManagerPriceTxt"},
     PlantCard(18, "tokamakDesc", "tokamakLifeTimeTxt"), 7,
     {"TokamakProduction", "tokamakPrice1Text", "tokamaklvl1Text"},
     {"TokamakLifeTime", "tokamakPrice2Text", "tokamaklvl2Text"}},
    {20, "Stellarator_Tile", "stellarator", Read<&Catalogue::stellarator>, F::HeatPlant, "STRING_PLANTS_STELLARATOR",
     {24, 5e15, "stellaratorPriceTxt"}, {26, 8e13, "stellaratorManagerPriceTxt"},
     PlantCard(20, "stellaratorDesc", "stellaratorLifeTimeTxt"), 8,
     {"StelleratorProduction", "stellaratorPrice1Text", "stellaratorlvl1Text"},
     {"StelleratorLifeTime", "stellaratorPrice2Text", "stellaratorlvl2Text"}},
    {21, "SolarPlant_Tile", "solarplant", Read<&Catalogue::solarPanel>, F::HeatPlant, "STRING_PLANTS_SOLAR_PANEL",
     {5, 2500, "solarCellsPriceTxt"}, {6, 1000, "solarCellsManagerPriceTxt"},
     PlantCard(1, "solarPanelDesc", "solarPanelLifeTimeTxt"), 1,
     {"SolarPanelProduction", "solarPrice1Text", "solarlvl1Text"},
     {"SolarPanelLifeTime", "solarPrice2Text", "solarlvl2Text"}},
    {22, "Office6_Tile", "office6", Read<&Catalogue::office6>, F::Office, "STRING_PLANTS_OFFICE6",
     {25, 5e14, "office6PriceTxt"}, kNone, Card(21, "office6Desc", CardDesc::Sells), -1, kNoLine, kNoLine},
    {23, "Office7_Tile", "office7", Read<&Catalogue::office7>, F::Office, "STRING_PLANTS_OFFICE7",
     {31, 1e15, "office7PriceTxt"}, kNone, Card(24, "office7Desc", CardDesc::Sells), -1, kNoLine, kNoLine},
    {24, "Generator4_Tile", "generator4", Read<&Catalogue::theBiggestGenerator>, F::Generator,
     "STRING_PLANTS_THEBIGGEST_GENERATOR", kNone, kNone, GeneratorCard(19, "gen4Desc", "gen4MaxHeatText"), -1, kNoLine,
     kNoLine},
    {25, "UFOReactor_Tile", "uforeactor", Read<&Catalogue::ufoReactor>, F::HeatPlant, "STRING_PLANTS_UFOREACTOR",
     {27, 8e15, "ufoReactorPriceTxt"}, {28, 1e14, "ufoReactorManagerPriceTxt"},
     PlantCard(22, "ufoReactorDesc", "ufoReactorLifeTimeTxt"), 9,
     {"UfoReactorProduction", "ufoReactorPrice1Text", "ufoReactorlvl1Text"},
     {"UfoReactorLifeTime", "ufoReactorPrice2Text", "ufoReactorlvl2Text"}},
    {26, "ArcReactor_Tile", "arcreactor", Read<&Catalogue::arcReactor>, F::HeatPlant, "STRING_PLANTS_ARCREACTOR",
     {29, 1e16, "arcReactorPriceTxt"}, {30, 1.2e14, "arcReactorManagerPriceTxt"},
     PlantCard(23, "arcReactorDesc", "arcReactorLifeTimeTxt"), 10,
     {"ArcReactorProduction", "arcReactorPrice1Text", "arcReactorlvl1Text"},
     {"ArcReactorLifeTime", "arcReactorPrice2Text", "arcReactorlvl2Text"}},
    {27, "ResearchCenter_TheBiggest_Tile", "researchcenter_thebiggest", Read<&Catalogue::theBiggestResearchCenter>,
     F::ResearchCenter, "STRING_PLANTS_THEBIGGEST_RESEARCH_CENTER", {32, 1e16, "theBiggestResCenterPriceTxt"}, kNone,
     Card(25, "theBiggestResCenterDesc", CardDesc::Research), -1, kNoLine, kNoLine},
    {28, "CosmicRadiationReactor_Tile", "cosmicradiationreactor", Read<&Catalogue::cosmicRadiationReactor>,
     F::HeatPlant, "STRING_PLANTS_COSMIC_RADIATION_REACTOR", {33, 1e17, "cosmicRadiationReactorPriceTxt"},
     {34, 1e16, "cosmicRadiationReactorManagerPriceTxt"},
     PlantCard(26, "cosmicRadiationDesc", "cosmicRadiationReactorLifeTimeTxt"), 15,
     {"CosmicRadiationReactorProduction", "cosmicRadiationPrice1Text", "cosmicRadiationlvl1Text"},
     {"CosmicRadiationReactorLifeTime", "cosmicRadiationPrice2Text", "cosmicRadiationlvl2Text"}},
    {29, "GeothermalReactor_Tile", "geothermalreactor", Read<&Catalogue::geoThermalReactor>, F::HeatPlant,
     "STRING_PLANTS_GEOTHERMAL_REACTOR", {35, 1e18, "geothermalReactorPriceTxt"},
     {36, 5e17, "geothermalReactorManagerPriceTxt"}, PlantCard(28, "geoThermalDesc", "geoThermalReactorLifeTimeTxt"), 16,
     {"GeothermalReactorProduction", "geothermalReactorPrice1Text", "geothermalReactorlvl1Text"},
     {"GeoThermalReactorLifeTime", "geothermalReactorPrice2Text", "geothermalReactorlvl2Text"}},
    {30, "TeslaReactor_Tile", "teslareactor", Read<&Catalogue::teslaReactor>, F::HeatPlant,
     "STRING_PLANTS_TESLA_REACTOR", {37, 1e20, "teslaReactorPriceTxt"}, {38, 1e18, "teslaReactorManagerPriceTxt"},
     PlantCard(29, "teslaDesc", "teslaReactorLifeTimeTxt"), 17,
     {"TeslaReactorProduction", "teslaReactorPrice1Text", "teslaReactorlvl1Text"},
     {"TeslaReactorLifeTime", "teslaReactorPrice2Text", "teslaReactorlvl2Text"}},
    {31, "Generator5_Tile", "generator5", Read<&Catalogue::ultraGenerator>, F::Generator,
     "STRING_PLANTS_ULTRA_GENERATOR", kNone, kNone, GeneratorCard(27, "gen5Desc", "gen5MaxHeatTxt"), -1, kNoLine,
     kNoLine},
    {32, "Office8_Tile", "office8", Read<&Catalogue::office8>, F::Office, "STRING_PLANTS_OFFICE8",
     {39, 5e20, "office8PriceTxt"}, kNone, Card(30, "office8Desc", CardDesc::Sells), -1, kNoLine, kNoLine},
    {33, "DarkEnergyReactor_Tile", "darkenergyreactor", Read<&Catalogue::darkEnergyReactor>, F::HeatPlant,
     "STRING_PLANTS_DARK_ENERGY_REACTOR", {40, 1e21, "darkEnergyReactorPriceTxt"},
     {41, 1e19, "darkEnergyReactorManagerPriceTxt"}, PlantCard(31, "darkEnergyDesc", "darkEnergyReactorLifeTimeTxt"), 18,
     {"DarkEnergyReactorProduction", "darkEnergyReactorPrice1Text", "darkEnergylvl1Text"},
     {"DarkEnergyReactorLifeTime", "darkEnergyReactorPrice2Text", "darkEnergylvl2Text"}},
}};

// Proves that the array index and the building type agree, which Kind() relies on when it indexes
// without searching. Only the buildingType number is compared; technology indices, menu positions
// and upgrade positions have to be kept right by hand.
constexpr bool InOrder() {
    // The loop runs to the declared count and so also catches a missing row. If the count grew to
    // 35 without a new row, the last element would be zero-filled, and its buildingType 0 would
    // differ from n = 34.
    for (int32_t n = 0; n < kBuildingTypeCount; ++n) {
        if (kKinds[size_t(n)].buildingType != n) return false;
    }
    return true;
}
// Evaluated during compilation, so a misplaced row never reaches a running game. Add a new kind at
// the end of the table, with the next number, and raise the count along with it.
static_assert(InOrder(), "the kinds stand in building-type order");

}  // namespace

// The reference is to constant data that exists for the whole run, so callers may keep pointers to
// rows and to their strings. Walking it gives building-type order, not menu order: the solar panel
// is row 21 but has menu place 1.
const std::array<BuildingKind, kBuildingTypeCount>& BuildingKinds() { return kKinds; }

// The one place where a building-type number is checked; the template name and record lookups
// below build on its null result. A number from outside the table is an ordinary answer here, not
// an error, so callers must test the pointer.
const BuildingKind* Kind(int32_t buildingType) {
    // Both ends are tested while the number is still signed. Without the first test, -1 would turn
    // into a huge index in the size_t cast below. With 34 kinds, 33 passes and 34 gives null.
    if (buildingType < 0 || buildingType >= kBuildingTypeCount) return nullptr;
    return &kKinds[size_t(buildingType)];
}

// An unknown number gives null and not an empty string, so test the result before building a
// std::string from it.
const char* BuildingTemplateName(int32_t buildingType) {
    const BuildingKind* kind = Kind(buildingType);
    return kind ? kind->templateName : nullptr;
}

// Runs the row's reader on the caller's catalogue, so type 8 gives the address of that catalogue's
// `battery`. The catalogue keeps ownership, and changes through the pointer are changes to the
// live record. The result has the base type, which has no virtual functions, so dynamic_cast
// cannot recover the derived one. Choose a static_cast by the row's family instead: both
// WindTurbine and HeatPlant rows hold a PowerPlant.
stats::BuildingType* KindRecord(Catalogue& catalogue, int32_t buildingType) {
    const BuildingKind* kind = Kind(buildingType);
    // The range check comes first because without a row there is no reader to call.
    return kind ? kind->record(catalogue) : nullptr;
}

const stats::BuildingType* KindRecord(const Catalogue& catalogue, int32_t buildingType) {
    // Dropping const lets one set of readers serve both overloads. The readers only take an
    // address and write nothing, and the return type puts const back. The cast also selects the
    // overload above; passing the const catalogue on unchanged would make this function call
    // itself without end.
    return KindRecord(const_cast<Catalogue&>(catalogue), buildingType);
}

}  // namespace game
