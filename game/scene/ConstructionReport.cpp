// What `voltmere sim` reads of the construction: the placed buildings, and the map's tiles
// that are buildable, free or built on.
#include "game/scene/ConstructionReport.h"

#include "engine/core/GameObject.h"
#include "game/map/Building.h"
#include "game/map/BuildingSystem.h"
#include "game/map/BuildingsScripts.h"
#include "game/map/Grid.h"
#include "game/production/Generator1.h"
#include "game/production/UniversalPlantManager.h"

namespace game {
namespace {

using Json = nlohmann::json;

Json BuildingJson(const Building& b) {
    Json entry = {{"buildingType", b.buildingType}, {"x", b.x}, {"y", b.y}, {"lifetime", b.lifetime}};
    const engine::GameObject& g = b.gameObject();
    // This key and the next appear only for buildings that have the component, so a reader must
    // expect them to be absent.
    if (const auto* generator = g.GetComponent<Generator1>()) entry["capacity"] = generator->capacity;
    if (const auto* links = g.GetComponent<UniversalPlantManager>()) entry["generatorsAmount"] = links->generatorsAmount;
    return entry;
}

}  // namespace

void ReportBuildings(Json& out) {
    const BuildingsScripts* list = BuildingsScripts::Current();
    // Without a list `out` stays untouched: the key is missing, which differs from an empty array.
    if (!list) return;
    Json buildings = Json::array();
    for (const auto& ref : list->items()) {
        // An entry whose building is gone is skipped, so the array can be shorter than the list.
        if (const Building* b = ref.get()) buildings.push_back(BuildingJson(*b));
    }
    out["buildings"] = std::move(buildings);
    out["BUILDINGS_SYSTEM_LOADED"] = BuildingSystem::BUILDINGS_SYSTEM_LOADED.get();
}

// Gathers everything in local arrays and moves them out at the end, so a failed call sets only
// `error`.
bool ReportMapTiles(Json& out, std::string& error) {
    const Grid* grid = Grid::Instance.get();
    const BuildingSystem* system = BuildingSystem::Instance.get();
    if (!grid || !system) {
        error = "not available yet: the map is not built";
        return false;
    }
    Json buildable = Json::array(), free = Json::array(), byTile = Json::array();
    for (const Tile t : grid->map()) {
        if (!system->UsableNow(t)) continue;
        buildable.push_back({t.x, t.y});
        // Tested only for tiles already found usable, so `free` is always a subset of `buildable`.
        if (system->FreeForPlacement(t)) free.push_back({t.x, t.y});
    }
    // Walks the square with both limits included, x first and then y, which lists buildings by
    // tile and not in the order of the placed-buildings list.
    for (int32_t x = Grid::kMinTile; x <= Grid::kMaxTile; ++x) {
        for (int32_t y = Grid::kMinTile; y <= Grid::kMaxTile; ++y) {
            if (const Building* b = system->buildingsPos.Get({x, y})) {
                byTile.push_back({{"tile", {x, y}}, {"buildingType", b->buildingType}});
            }
        }
    }
    out["buildable"] = std::move(buildable);
    out["free"] = std::move(free);
    out["buildings"] = std::move(byTile);
    return true;
}

}  // namespace game
