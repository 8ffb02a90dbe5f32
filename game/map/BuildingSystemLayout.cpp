// The saved layout on the map: the buildings into the record at every save, and back onto their
// tiles on the first frame, from the record's list or from the tile grids.
#include <array>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/map/Building.h"
#include "game/map/BuildingSystem.h"
#include "game/map/BuildingsScripts.h"
#include "game/map/GameData.h"

namespace game {
namespace {

constexpr size_t kCloneSuffix = 7;  // "(Clone)"
// The kinds whose lifetime the grid restore sets; the others keep the one given at creation.
constexpr std::array<std::string_view, 9> kTimedTemplates = {
    "WindPlant_Tile", "SolarPlant_Tile",         "CoalPlant_Tile",     "GasPlant_Tile",   "NuclearReactor_Tile",
    "ThermoNuclearReactor_Tile", "FusionReactor_Tile 1", "Tokamak_Tile", "Stellarator_Tile"};

}  // namespace

void BuildingSystem::RestoreLayout() {
    const engine::PreferenceStore* prefs = engine().services().prefs;
    // Only the presence of the key decides, not its value. Without a preference store the tile
    // grids are used.
    if (prefs && prefs->HasKey(GameData::NEW_SAVE_KEY)) {
        NewLoad();
    } else {
        Load();
    }
}

// Records come from the placed-buildings list, not from the tile table. The loaded flag is not
// tested here: a call before the restore has ended would fill the record with a partial list.
void BuildingSystem::Save() {
    GameData* data = GameData::data.get();
    if (!data) return;
    std::vector<persistence::BuildingSerializable>& list = data->newData.buildingsSerializable;
    list.clear();
    for (const engine::Ref<Building>& ref : data->buildingsScripts.items()) {
        // A building destroyed this frame has left the map already.
        if (const Building* b = ref.get()) list.push_back({b->buildingType, b->lifetime, b->x, b->y});
    }
    data->NewSave();
}

void BuildingSystem::NewLoad() {
    GameData* data = GameData::data.get();
    if (!data) return;
    data->buildingsScripts.Clear();
    // GameData took the record only if every building is of a known kind on a map tile
    // (game/persistence/LayoutCheck.h).
    for (const persistence::BuildingSerializable& record : data->newData.buildingsSerializable) {
        engine::GameObject* object =
            engine().Instantiate(buildingTemplates[size_t(record.buildingType)], Grid::Centre({record.x, record.y}));
        Building* building = object ? object->GetComponent<Building>() : nullptr;
        if (!building) return;
        building->SetUp(record.lifetime, record.buildingType, record.x, record.y);
        buildingsPos.Set({record.x, record.y}, building);
        data->buildingsScripts.Add(building);
    }
    BUILDINGS_SYSTEM_LOADED = true;
}

// Walks every tile of the map. Unlike NewLoad it steps over an entry it cannot restore and goes
// on, and it sets the loaded flag even when there is no GameData.
void BuildingSystem::Load() {
    GameData* data = GameData::data.get();
    if (data) {
        for (int32_t x = Grid::kMinTile; x <= Grid::kMaxTile; ++x) {
            for (int32_t y = Grid::kMinTile; y <= Grid::kMaxTile; ++y) {
                const int32_t t = data->buildingPos[Grid::FlatIndex({x, y})];
                if (t < 0 || t >= kBuildingTypeCount) continue;
                engine::GameObject* object = engine().Instantiate(buildingTemplates[size_t(t)], Grid::Centre({x, y}));
                if (!object) continue;
                AddBuildingToTable(*object, x, y);
                const std::string& cloneName = object->name();
                // "Tokamak_Tile(Clone)" has 19 characters, of which 12 are kept. The size test
                // keeps the unsigned subtraction from wrapping on a name shorter than the suffix.
                const size_t kept = cloneName.size() > kCloneSuffix ? cloneName.size() - kCloneSuffix : 0;
                ChangeObjectLifeTime(cloneName.substr(0, kept), *object,
                                     data->buildingLifeTime[Grid::FlatIndex({x, y})]);
            }
        }
    }
    BUILDINGS_SYSTEM_LOADED = true;
}

void BuildingSystem::ChangeObjectLifeTime(const std::string& templateName, engine::GameObject& object,
                                          double lifetime) {
    bool timed = false;
    for (std::string_view name : kTimedTemplates) timed = timed || name == templateName;
    if (!timed) return;
    Building* building = object.GetComponent<Building>();
    if (!building) return;
    building->lifetime = lifetime;
    building->LifeTimeRestored();
}

}  // namespace game
