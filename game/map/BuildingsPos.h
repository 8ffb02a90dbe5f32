// The tile-to-building table of the map: one entry per tile from (-60, -60) to (59, 59).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/map/Grid.h"

namespace game {

class Building;

// Owned by the placement manager, which makes its table the current one while it lives;
// the production code finds its neighbours through Current(). Entries are handles, so a
// destroyed building reads as an empty tile without anyone clearing it.
class BuildingsPos {
public:
    BuildingsPos();
    ~BuildingsPos();
    BuildingsPos(const BuildingsPos&) = delete;
    BuildingsPos& operator=(const BuildingsPos&) = delete;

    // The building in play on the tile; null for an empty tile, a tile off the map, and a building
    // that is destroyed or taken out of play (an exploded plant waiting to be removed).
    Building* Get(Tile tile) const;
    // Ignored for a tile off the map.
    void Set(Tile tile, Building* building);
    void Clear(Tile tile);
    void ClearAll();

    // What a plant's links depend on: counts, per tile, the changes to the four tiles beside it
    // (a building set or cleared, or the one standing there activated, deactivated or destroyed).
    // A plant's links hold while the count of its tile stays the same. 0 off the map.
    uint32_t LinkStamp(Tile tile) const { return Grid::InMap(tile) ? stamps_[Grid::FlatIndex(tile)] : 0; }
    // Told by a building when it comes into or goes out of play.
    void Touch(const Building& building);
    // Tells tables apart, so that a link found in one is never taken for one of another.
    uint64_t serial() const { return serial_; }

    // The table of the running game; null when there is none.
    static BuildingsPos* Current() { return current_; }
    // Null, or a table that is going away, ends it being current.
    static void SetCurrent(BuildingsPos* table);

private:
    void Changed(Tile tile);

    static inline BuildingsPos* current_ = nullptr;  // read by every plant's step

    std::vector<engine::Ref<Building>> tiles_;  // Grid::FlatIndex order
    std::vector<uint32_t> stamps_;              // the same order
    uint64_t serial_;
};

}  // namespace game
