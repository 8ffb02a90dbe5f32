// The tile-to-building table of the map: one entry per tile from (-60, -60) to (59, 59).
#include "game/map/BuildingsPos.h"

#include "engine/core/GameObject.h"
#include "game/map/Building.h"

namespace game {
namespace {

// Keeps one building handle and one change count per map tile. Set is the path by which handles
// change: it also notes the flat index in the building's tableTile_, then has Changed raise the
// counts of the neighbouring tiles. Touch starts from that noted index, so it reaches the same
// counts without a search.
uint64_t lastSerial = 0;

}  // namespace

BuildingsPos::BuildingsPos()
    : tiles_(size_t(Grid::kSize) * Grid::kSize), stamps_(tiles_.size()), serial_(++lastSerial) {}

BuildingsPos::~BuildingsPos() {
    if (current_ == this) current_ = nullptr;
}

Building* BuildingsPos::Get(Tile tile) const {
    if (!Grid::InMap(tile)) return nullptr;
    Building* building = tiles_[Grid::FlatIndex(tile)].get();
    return building && building->gameObject().activeSelf() ? building : nullptr;
}

void BuildingsPos::Set(Tile tile, Building* building) {
    if (!Grid::InMap(tile)) return;
    const size_t i = Grid::FlatIndex(tile);
    // The old building forgets its index only if it still names this tile; one that was since set
    // on another tile keeps the newer index.
    if (Building* old = tiles_[i].get(); old && old->tableTile_ == int32_t(i)) old->tableTile_ = -1;
    tiles_[i] = building;
    if (building) building->tableTile_ = int32_t(i);
    Changed(tile);
}

void BuildingsPos::Clear(Tile tile) { Set(tile, nullptr); }

void BuildingsPos::ClearAll() {
    for (int32_t x = Grid::kMinTile; x <= Grid::kMaxTile; ++x)
        for (int32_t y = Grid::kMinTile; y <= Grid::kMaxTile; ++y) Clear({x, y});
}

void BuildingsPos::Touch(const Building& building) {
    const int32_t i = building.tableTile_;
    // Flat index 7260 splits into 60 and 60, which is tile (0, 0). The handle check drops a
    // building this table does not hold there.
    if (i >= 0 && tiles_[size_t(i)].get() == &building) Changed(Grid::TileOf({i / Grid::kSize, i % Grid::kSize}));
}

void BuildingsPos::Changed(Tile tile) {
    for (Tile beside : {Tile{tile.x + 1, tile.y}, Tile{tile.x - 1, tile.y}, Tile{tile.x, tile.y + 1}, Tile{tile.x, tile.y - 1}}) {
        if (Grid::InMap(beside)) ++stamps_[Grid::FlatIndex(beside)];
    }
}

void BuildingsPos::SetCurrent(BuildingsPos* table) { current_ = table; }

}  // namespace game
