// The placement or deletion frames on the map, by tile, in the order they were laid.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/map/Grid.h"

namespace game {

// Only tiles of the map hold frames: a free tile and a tile with a building both lie on it.
class FramesDict {
public:
    struct Entry {
        Tile tile;
        engine::Ref<engine::GameObject> frame;
    };

    FramesDict();

    bool Contains(Tile tile) const;
    // Ignored for a tile off the map or one that holds a frame already.
    void Add(Tile tile, engine::GameObject& frame);
    // The frame that was on the tile (null if none); later entries keep their order.
    engine::Ref<engine::GameObject> Remove(Tile tile);
    void Clear();

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    std::vector<int32_t> slotOf_;  // Grid::FlatIndex -> position in entries_ + 1, 0 for none
};

}  // namespace game
