// Trees and mountains: their start step, taps and progress bar.
#include "game/map/ObstacleTile.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/map/Grid.h"
#include "game/map/MapUnlockSystem.h"
#include "game/map/RemoveObstaclesWindow.h"
#include "game/ui/BuildingTaps.h"

namespace game {
namespace {
// Ties one tree or mountain to its cell in the obstacle grid owned by RemoveObstaclesWindow. Start
// finds the cell and either registers it or swaps a cleared obstacle for grass; it must run after
// the window has loaded the grid. Tap passes the position to the derived class's OpenWindow, and
// the window calls UpdateLifeBar after each use.
constexpr int32_t kUnregistered = -1;
}  // namespace

void ObstacleTile::Start() {
    RemoveObstaclesWindow* window = RemoveObstaclesWindow::Instance.get();
    if (!window) return;
    const Tile tile = Grid::TileAt(transform().position().xy());
    ttPos = Grid::Centre(tile);
    const GridIndex at = Grid::IndexOf(tile);
    actualPosX = at.i;
    actualPosY = at.j;
    persistence::ObstacleGrid& grid = window->obstaclesPos;
    if (grid.At(at.i, at.j) == kUnregistered) {
        grid.Set(at.i, at.j, 0);
        usage = 0;
    }
    if (grid.At(at.i, at.j) >= RemoveObstaclesWindow::kUsesToClear) {
        // Cleared in an earlier game: grass again, and the tile buildable.
        usage = grid.At(at.i, at.j);
        engine().Instantiate(RemoveObstaclesWindow::kGrassTemplate, ttPos);
        if (Grid* map = Grid::Instance.get()) map->Append(tile);
        engine().Destroy(gameObject());
    }
    UpdateLifeBar();
}

void ObstacleTile::Tap() {
    if (TapsBlocked()) return;
    const MapUnlockSystem* areas = MapUnlockSystem::Instance.get();
    // A negative area, such as the starting ground's -1, skips the lock check.
    if (area >= 0 && areas && !areas->IsUnlocked(area)) return;
    if (RemoveObstaclesWindow* window = RemoveObstaclesWindow::Instance.get()) {
        const engine::Vec3 p = transform().position();
        OpenWindow(*window, ttPos.xy(), p.xy());
    }
}

void ObstacleTile::UpdateLifeBar() {
    engine::GameObject* bar = lifeBar.get();
    const RemoveObstaclesWindow* window = RemoveObstaclesWindow::Instance.get();
    if (!bar || !window) return;
    const int32_t v = window->obstaclesPos.At(actualPosX, actualPosY);
    // Neither an unregistered cell (-1) nor an untouched obstacle (0) switches the bar on.
    if (v <= 0) return;
    bar->SetActive(true);
    // After one use t is (4 - 1) * 0.25 = 0.75 and the bar's x is 12.5 * 0.75 - 12.5 = -3.125. The
    // clamp keeps counts above four from giving a negative length.
    const float t = std::clamp(float(RemoveObstaclesWindow::kUsesToClear - v) * 0.25f, 0.0f, 1.0f);
    barPosition = {12.5f * t - 12.5f, -12.8f};
    barScale = {t, 1};
    bar->transform().SetLocalPosition({barPosition.x, barPosition.y, 0});
    bar->transform().SetLocalScale({t, 1, 0});
}

}  // namespace game
