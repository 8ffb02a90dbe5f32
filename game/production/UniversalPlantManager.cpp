// A heat plant's links to the generators on the four tiles beside it; the plant explodes without one.
#include "game/production/UniversalPlantManager.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/economy/StatsManager.h"
#include "game/map/Building.h"
#include "game/map/BuildingsPos.h"
#include "game/map/BuildingsScripts.h"
#include "game/map/Grid.h"
#include "game/production/Generator1.h"
#include "game/ui/GUI.h"

namespace game {
namespace {

constexpr const char* kGeneratorTag = "Generator";
constexpr std::string_view kSolarPanelName = "SolarPlant_Tile(Clone)";

// Generators are told apart by the template they were placed from.
struct GeneratorKindName {
    std::string_view objectName;
    stats::Generator stats::Catalogue::*record;
};
constexpr GeneratorKindName kGeneratorKinds[] = {
    {"Generator1_Tile(Clone)", &stats::Catalogue::smallGenerator},
    {"Generator2_Tile(Clone)", &stats::Catalogue::mediumGenerator},
    {"Generator3_Tile(Clone)", &stats::Catalogue::bigGenerator},
    {"Generator4_Tile(Clone)", &stats::Catalogue::theBiggestGenerator},
    {"Generator5_Tile(Clone)", &stats::Catalogue::ultraGenerator},
};

double HeatConversionOf(const engine::GameObject& generator) {
    const StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return 0;
    for (const auto& kind : kGeneratorKinds) {
        if (generator.name() == kind.objectName) return (stats->*kind.record).heatConversion;
    }
    return 0;
}

// The generator standing on the tile, if any.
Generator1* GeneratorOn(Tile tile) {
    const BuildingsPos* table = BuildingsPos::Current();
    Building* building = table ? table->Get(tile) : nullptr;
    if (!building || building->gameObject().tag() != kGeneratorTag) return nullptr;
    return building->gameObject().GetComponent<Generator1>();
}

}  // namespace

void UniversalPlantManager::Start() {
    generators = {};
    genEffectiveness = {};
    CheckPositions();
}

void UniversalPlantManager::CheckPositions() {
    generatorsAmount = 0;
    const engine::Vec3 p = transform().position();
    const Tile tile = Grid::TileOfStanding({p.x, p.y});
    const Tile neighbours[4] = {
        {tile.x + 1, tile.y}, {tile.x - 1, tile.y}, {tile.x, tile.y + 1}, {tile.x, tile.y - 1}};
    for (int i = 0; i < 4; ++i) {
        Generator1* generator = GeneratorOn(neighbours[i]);
        generators[size_t(i)] = generator;
        genEffectiveness[size_t(i)] = generator ? HeatConversionOf(generator->gameObject()) : 0;
    }
    sumEffectiveness = 0;
    for (double e : genEffectiveness) sumEffectiveness += e;
    for (const auto& g : generators) generatorsAmount += g ? 1 : 0;
    if (generatorsAmount == 0) DestroyPlant();
}

void UniversalPlantManager::DestroyPlant() {
    engine::GameObject& plant = gameObject();
    engine().Instantiate(explosion, transform().position());
    if (BuildingsScripts* list = BuildingsScripts::Current()) list->Remove(plant.GetComponent<Building>());
    plant.SetActive(false);
    engine().Destroy(plant, kDestroyDelay);
    StatsManager* stats = StatsManager::Instance.get();
    if (plant.name() == kSolarPanelName && stats && !stats->destroyWarning) {
        stats->destroyWarning = true;
        Invoke("ShowWarningPanel", [this] { ShowWarningPanel(); }, kWarningDelay);
    }
}

void UniversalPlantManager::ShowWarningPanel() {
    const Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
    if (engine::Animator* anim = gui ? gui->destroyPanelAnim.get() : nullptr) anim->SetTrigger("Show");
}

}  // namespace game
