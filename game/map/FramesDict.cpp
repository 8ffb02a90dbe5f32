// The placement or deletion frames on the map, by tile, in the order they were laid.
#include "game/map/FramesDict.h"

namespace game {

// Pairs a list in laying order with a slot per tile, so finding a frame needs no search. Slots
// count from 1 because 0 means no frame. Add, Remove and Clear change both sides together, or a
// slot would point at the wrong entry.
FramesDict::FramesDict() : slotOf_(size_t(Grid::kSize) * Grid::kSize, 0) {}

bool FramesDict::Contains(Tile tile) const { return Grid::InMap(tile) && slotOf_[Grid::FlatIndex(tile)] != 0; }

void FramesDict::Add(Tile tile, engine::GameObject& frame) {
    if (!Grid::InMap(tile) || Contains(tile)) return;
    entries_.push_back({tile, engine::Ref<engine::GameObject>(&frame)});
    slotOf_[Grid::FlatIndex(tile)] = int32_t(entries_.size());
}

engine::Ref<engine::GameObject> FramesDict::Remove(Tile tile) {
    if (!Contains(tile)) return nullptr;
    const size_t at = size_t(slotOf_[Grid::FlatIndex(tile)] - 1);
    engine::Ref<engine::GameObject> frame = entries_[at].frame;
    slotOf_[Grid::FlatIndex(tile)] = 0;
    entries_.erase(entries_.begin() + std::ptrdiff_t(at));
    // Erasing moves the later entries down by one: after removing the first of three, the others
    // take slots 1 and 2.
    for (size_t i = at; i < entries_.size(); ++i) slotOf_[Grid::FlatIndex(entries_[i].tile)] = int32_t(i + 1);
    return frame;
}

void FramesDict::Clear() {
    for (const Entry& e : entries_) slotOf_[Grid::FlatIndex(e.tile)] = 0;
    entries_.clear();
}

}  // namespace game
