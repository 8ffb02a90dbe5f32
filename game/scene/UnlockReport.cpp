// What `voltmere sim` reads of the areas and the obstacles.
#include "game/scene/UnlockReport.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/map/Grid.h"
#include "game/map/MapData.h"
#include "game/map/MapUnlockSystem.h"
#include "game/map/ObstacleTile.h"
#include "game/map/RemoveObstaclesWindow.h"
#include "game/scene/SimFields.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Asks for the state in the hierarchy, so an object that is itself active under an inactive parent
// counts as not shown. An empty ref counts as not shown too.
bool Shown(const engine::Ref<engine::GameObject>& g) { return g.get() && g->activeInHierarchy(); }

// Looks for the obstacle through physics, at the centre of its tile, rather than in the map data.
// The result is null without a physics service, with no collider at that point, or when the
// collider found there carries no ObstacleTile.
const ObstacleTile* StandingObstacle(engine::Engine& engine, Tile tile) {
    engine::Physics2D* physics = engine.services().physics.get();
    const engine::Collider2D* hit = physics ? physics->OverlapPoint(Grid::Centre(tile).xy()) : nullptr;
    return hit ? hit->gameObject().GetComponent<ObstacleTile>() : nullptr;
}

}  // namespace

void ReportAreas(Json& out) {
    const MapUnlockSystem* system = MapUnlockSystem::Instance.get();
    if (!system) return;
    Json areas = Json::array();
    for (int32_t n = 0; n < MapUnlockSystem::kAreaCount; ++n) {
        // The area number is also the index into both the covers and the buttons, so the two lists
        // must keep the same order and hold at least kAreaCount entries.
        areas.push_back({{"area", n},
                         {"unlocked", system->IsUnlocked(n)},
                         {"cover", Shown(system->areas[size_t(n)])},
                         {"button", Shown(system->unlockButtons[size_t(n)])}});
    }
    out["areas"] = std::move(areas);
}

void ReportObstacles(engine::Engine& engine, const MapData& map, Json& out) {
    const RemoveObstaclesWindow* window = RemoveObstaclesWindow::Instance.get();
    // The use counts live in the window, so without it the whole field is left out rather than
    // reported with made-up counts.
    if (!window) return;
    Json obstacles = Json::array();
    for (const MapObstacle& o : map.obstacles()) {
        // obstaclesPos is addressed by grid index, not by tile coordinates, so the tile is
        // converted first.
        const GridIndex at = Grid::IndexOf(o.tile);
        Json entry = {{"tile", {o.tile.x, o.tile.y}},
                      {"kind", o.kind == ObstacleKind::Tree ? "tree" : "mountain"},
                      {"uses", window->obstaclesPos.At(at.i, at.j)}};
        // The map data lists obstacles whether or not they still stand; this lookup tells the two
        // apart. A cleared one stays in the list with standing false and bar null.
        const ObstacleTile* standing = StandingObstacle(engine, o.tile);
        entry["standing"] = standing != nullptr;
        // The bar's length: 1 is the whole bar; null while it is not shown.
        const engine::GameObject* bar = standing ? standing->lifeBar.get() : nullptr;
        entry["bar"] = bar && bar->activeSelf() ? Json(bar->transform().localScale().x) : Json(nullptr);
        obstacles.push_back(std::move(entry));
    }
    out["obstacles"] = std::move(obstacles);
}

void ReportTools(Json& out) {
    if (const RemoveObstaclesWindow* window = RemoveObstaclesWindow::Instance.get()) {
        out["axes"] = window->AxesCount();
        out["dynamites"] = window->DynamitesCount();
    }
    if (const MapUnlockSystem* system = MapUnlockSystem::Instance.get()) {
        out["currentAreaNumber"] = system->currentAreaNumber;
    }
}

// True means the field was handled, not that it was set: a bad value also returns true, with the
// reason in error. False leaves error untouched, for a foreign name or when there is no window, so
// a caller has to look at both.
bool SetTool(const std::string& field, const Json& value, std::string& error) {
    RemoveObstaclesWindow* window = RemoveObstaclesWindow::Instance.get();
    if (!window || (field != "axes" && field != "dynamites")) return false;
    const bool axes = field == "axes";
    // The setter works on a local copy, and the window is changed only through its own setters
    // once the value has passed. With the value 2.5 the whole-number test fails, error is filled
    // and the window keeps its count; 3.0 passes as 3.
    int32_t count = axes ? window->AxesCount() : window->DynamitesCount();
    FieldSetter setter(field, value);
    setter(persistence::Field::Reported(field).Settable(), count);
    if (!setter.error().empty()) {
        error = setter.error();
    } else if (axes) {
        window->SetAxesCount(count);
    } else {
        window->SetDynamitesCount(count);
    }
    return true;
}

}  // namespace game
