// Tile geometry of the island map: world <-> tile conversions, map extent, array indices, buildable tiles.
#include "game/map/Grid.h"

#include <cmath>
#include <limits>

#include "game/ui/InfoWindow.h"

namespace game {
namespace {

// Whole number to int32, saturating, so a wild position (huge, infinite, NaN) lands far outside the
// map instead of being undefined behaviour.
int32_t Saturate(double whole) {
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    if (std::isnan(whole) || whole <= lo) return std::numeric_limits<int32_t>::min();
    if (whole >= hi) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(whole);
}

int32_t TileAtAxis(float w) { return Saturate(std::floor(double(w) / Grid::kTileSize) + 1.0); }

float CentreAtAxis(float w) {
    return float(std::floor(double(w) / Grid::kTileSize) * Grid::kTileSize + Grid::kTileSize / 2);
}

int32_t TileOfStandingAxis(float p) {
    const int64_t truncated = Saturate(std::trunc(double(p)));
    return int32_t((truncated + Grid::kTileSize / 2) / Grid::kTileSize);  // truncates toward zero
}

}  // namespace

Tile Grid::TileAt(engine::Vec2 world) { return {TileAtAxis(world.x), TileAtAxis(world.y)}; }

engine::Vec2 Grid::CentreOfTileAt(engine::Vec2 world) {
    return {CentreAtAxis(world.x), CentreAtAxis(world.y)};
}

Tile Grid::TileOfStanding(engine::Vec2 position) {
    return {TileOfStandingAxis(position.x), TileOfStandingAxis(position.y)};
}

engine::Vec3 Grid::Centre(Tile tile) {
    return {float(int64_t(kTileSize) * tile.x - kTileSize / 2),
            float(int64_t(kTileSize) * tile.y - kTileSize / 2), 0.0f};
}

engine::Rect Grid::Bounds(Tile tile) {
    const engine::Vec3 c = Centre(tile);
    constexpr float half = kTileSize / 2.0f;
    return {c.x - half, c.y - half, float(kTileSize), float(kTileSize)};
}

void Grid::Awake() {
    Instance = this;
    tileListener_ = InfoWindow::TileAsked.Connect([](engine::Vec2 at, engine::Rect& tile) { tile = Bounds(TileAt(at)); });
}

void Grid::OnDestroy() { tileListener_.Reset(); }

bool Grid::Contains(Tile t) const { return InMap(t) && listed_[FlatIndex(t)]; }

void Grid::Append(Tile t) {
    if (!InMap(t) || listed_[FlatIndex(t)]) return;
    listed_[FlatIndex(t)] = true;
    map_.push_back(t);
}

}  // namespace game
