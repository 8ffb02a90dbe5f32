// The tile-to-building table of the map: one entry per tile from (-60, -60) to (59, 59).
#include "game/map/BuildingsPos.h"

#include "engine/core/GameObject.h"
#include "game/map/Building.h"

namespace game {
namespace {

BuildingsPos* current = nullptr;

}  // namespace

BuildingsPos::BuildingsPos() : tiles_(size_t(Grid::kSize) * Grid::kSize) {}

BuildingsPos::~BuildingsPos() {
    if (current == this) current = nullptr;
}

Building* BuildingsPos::Get(Tile tile) const {
    if (!Grid::InMap(tile)) return nullptr;
    Building* building = tiles_[Grid::FlatIndex(tile)].get();
    return building && building->gameObject().activeSelf() ? building : nullptr;
}

void BuildingsPos::Set(Tile tile, Building* building) {
    if (Grid::InMap(tile)) tiles_[Grid::FlatIndex(tile)] = building;
}

void BuildingsPos::Clear(Tile tile) { Set(tile, nullptr); }

void BuildingsPos::ClearAll() {
    for (auto& entry : tiles_) entry = nullptr;
}

BuildingsPos* BuildingsPos::Current() { return current; }

void BuildingsPos::SetCurrent(BuildingsPos* table) { current = table; }

}  // namespace game
