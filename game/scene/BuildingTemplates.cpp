// The 34 building templates and the explosion effect, registered with the engine by name.
#include "game/scene/BuildingTemplates.h"

#include <string>
#include <type_traits>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/map/Building.h"
#include "game/production/Battery.h"
#include "game/production/Explosion_Controller.h"
#include "game/production/GasTank.h"
#include "game/production/Generator1.h"
#include "game/production/HeatPlants.h"
#include "game/production/Offices.h"
#include "game/production/ResearchCenters.h"
#include "game/production/UniversalPlantManager.h"
#include "game/production/WindTurbine.h"

namespace game {
namespace {

constexpr float kTile = 32;
// The bars run along the foot of the tile, 25 units long, growing from the left end.
constexpr engine::Vec3 kBarPlace{0, -12.8f, 0};
constexpr engine::Vec2 kBarSize{25, 3};
constexpr engine::Vec2 kBarBackgroundSize{26, 4};

using Behaviour = void (*)(engine::GameObject&);

struct TemplateRow {
    const char* name;
    const char* sprite;
    Behaviour behaviour;
};

engine::SpriteRenderer& AddSprite(engine::GameObject& object, const char* sprite, engine::Vec2 size, int order) {
    auto* renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->size = size;
    renderer->sortingOrder = order;
    return *renderer;
}

// A bar with its background; the returned fill is what the building scales.
engine::GameObject& AddBar(engine::GameObject& building, const char* name, const char* fill,
                           const char* background) {
    engine::Engine& engine = building.engine();
    engine::GameObject& back = engine.CreateObject(std::string(name) + "Background", &building);
    back.transform().SetLocalPosition(kBarPlace);
    AddSprite(back, background, kBarBackgroundSize, kBarBackgroundSortingOrder);
    engine::GameObject& bar = engine.CreateObject(name, &building);
    bar.transform().SetLocalPosition(kBarPlace);
    AddSprite(bar, fill, kBarSize, kBarSortingOrder);
    return bar;
}

template <class T>
void AddPlant(engine::GameObject& object) {
    auto* plant = object.AddComponent<T>();
    plant->lifeBar = &AddBar(object, "LifeBar", "lifebar_fill", "lifebar_bg");
    if constexpr (std::is_base_of_v<HeatPlant, T>) {
        object.AddComponent<UniversalPlantManager>()->explosion = kExplosionTemplate;
    } else {
        object.AddComponent<engine::Animator>();
    }
}

template <const char* Size>
void AddGenerator(engine::GameObject& object) {
    object.SetTag("Generator");
    auto* generator = object.AddComponent<Generator1>();
    generator->generatorSize = Size;
    generator->explosion = kExplosionTemplate;
    generator->heatBar = &AddBar(object, "HeatBar", "heatbar_fill", "heatbar_bg");
}

template <class T>
void Add(engine::GameObject& object) {
    object.AddComponent<T>();
}

constexpr char kSmall[] = "SmallGenerator", kMedium[] = "MediumGenerator", kBig[] = "BigGenerator",
               kTheBiggest[] = "TheBiggestGenerator", kUltra[] = "UltraGenerator";

// In building-type order. The names of 27 to 30, 32 and 33 are this game's own choice.
constexpr TemplateRow kRows[kBuildingTypeCount] = {
    {"WindPlant_Tile", "windplant", AddPlant<WindTurbine>},
    {"Office1_Tile", "office1", Add<Office1>},
    {"Office2_Tile", "office2", Add<Office2>},
    {"Office3_Tile", "office3", Add<Office3>},
    {"Office4_Tile", "office4", Add<Office4>},
    {"Office5_Tile", "office5", Add<Office5>},
    {"ResearchCenter_Small_Tile", "researchcenter_small", Add<ResearchCenterSmall>},
    {"ResearchCenter_Tile", "researchcenter", Add<ResearchCenterBig>},
    {"Battery_Tile", "battery", Add<Battery>},
    {"CoalMine_Tile", "coalmine", Add<Building>},
    {"CoalPlant_Tile", "coalplant", AddPlant<CoalBurner>},
    {"GasTank_Tile", "gastank", Add<GasTank>},
    {"GasPlant_Tile", "gasplant", AddPlant<GasBurner>},
    {"Generator1_Tile", "generator1", AddGenerator<kSmall>},
    {"Generator2_Tile", "generator2", AddGenerator<kMedium>},
    {"Generator3_Tile", "generator3", AddGenerator<kBig>},
    {"NuclearReactor_Tile", "nuclearreactor", AddPlant<NuclearReactor>},
    {"ThermoNuclearReactor_Tile", "thermonuclearreactor", AddPlant<ThermoNuclear>},
    {"FusionReactor_Tile 1", "fusionreactor", AddPlant<FusionReactor>},
    {"Tokamak_Tile", "tokamak", AddPlant<Tokamak>},
    {"Stellarator_Tile", "stellarator", AddPlant<Stellerator>},
    {"SolarPlant_Tile", "solarplant", AddPlant<SolarPanel>},
    {"Office6_Tile", "office6", Add<Office6>},
    {"Office7_Tile", "office7", Add<Office7>},
    {"Generator4_Tile", "generator4", AddGenerator<kTheBiggest>},
    {"UFOReactor_Tile", "uforeactor", AddPlant<UFOReactor>},
    {"ArcReactor_Tile", "arcreactor", AddPlant<ArcReactor>},
    {"ResearchCenter_TheBiggest_Tile", "researchcenter_thebiggest", Add<ResearchCenterTheBiggest>},
    {"CosmicRadiationReactor_Tile", "cosmicradiationreactor", AddPlant<CosmicRadiationReactor>},
    {"GeothermalReactor_Tile", "geothermalreactor", AddPlant<GeohermalReactor>},
    {"TeslaReactor_Tile", "teslareactor", AddPlant<TeslaReactor>},
    {"Generator5_Tile", "generator5", AddGenerator<kUltra>},
    {"Office8_Tile", "office8", Add<Office8>},
    {"DarkEnergyReactor_Tile", "darkenergyreactor", AddPlant<DarkEnergyReactor>},
};

constexpr std::array<const char*, kBuildingTypeCount> NamesOf(const TemplateRow (&rows)[kBuildingTypeCount]) {
    std::array<const char*, kBuildingTypeCount> names{};
    for (int32_t i = 0; i < kBuildingTypeCount; ++i) names[size_t(i)] = rows[i].name;
    return names;
}
constexpr std::array<const char*, kBuildingTypeCount> kNames = NamesOf(kRows);

void BuildBuilding(engine::GameObject& object, int32_t buildingType) {
    const TemplateRow& row = kRows[buildingType];
    AddSprite(object, row.sprite, {kTile, kTile}, kBuildingSortingOrder);
    object.AddComponent<engine::BoxCollider2D>()->size = {kTile, kTile};
    row.behaviour(object);
    object.GetComponent<Building>()->buildingType = buildingType;
}

void BuildExplosion(engine::GameObject& object) {
    AddSprite(object, Explosion_Controller::kFrames[0], {kTile, kTile}, kExplosionSortingOrder);
    object.AddComponent<Explosion_Controller>();
}

}  // namespace

const std::array<const char*, kBuildingTypeCount>& BuildingTemplateNames() { return kNames; }

const char* BuildingTemplateName(int32_t buildingType) {
    if (buildingType < 0 || buildingType >= kBuildingTypeCount) return nullptr;
    return kNames[size_t(buildingType)];
}

void RegisterBuildingTemplates(engine::Engine& engine) {
    for (int32_t i = 0; i < kBuildingTypeCount; ++i) {
        engine.RegisterTemplate(kRows[i].name, [i](engine::GameObject& object) { BuildBuilding(object, i); });
    }
    engine.RegisterTemplate(kExplosionTemplate, BuildExplosion);
}

}  // namespace game
