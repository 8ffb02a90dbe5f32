// Every enabled SpriteRenderer of the running engine, and the draw list of what a view shows.
//
// Sprites marked still are kept in a uniform grid of cells, so culling costs what the view
// holds; every other sprite (moving, or larger than a cell) is tested on its own each time.
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

class SpriteMotion;

class SpriteRegistry {
public:
    static constexpr float kCellSize = 128;  // world units: four map tiles

    void Add(SpriteRenderer* s);
    void Remove(SpriteRenderer* s);
    size_t size() const { return slots_.size(); }

    // Promises that the sprite keeps its world rectangle (position, scale, size, pivot) while it
    // stays enabled, so it is looked up by place. Marked before it is enabled (while a scene is
    // built), it takes effect as it is enabled. Call it again after moving it all the same;
    // disabling the sprite forgets the mark.
    void MarkStill(SpriteRenderer* s);
    size_t stillCount() const { return slots_.size() - loose_.size(); }

    // Fills `out` with the drawn sprites overlapping `view`, in draw order (back to front):
    // sorting order, then larger world z first, then the order they were enabled in.
    void Visible(const Rect& view, std::vector<SpriteRenderer*>& out) const;

    // Motions to pose before each draw; adding one twice or removing one not added does nothing.
    // A motion must be removed before it goes.
    void AddMotion(SpriteMotion* m);
    void RemoveMotion(SpriteMotion* m);
    size_t motionCount() const { return motions_.size(); }
    // Called by the front end before Visible, with the game time of the frame it draws.
    void PoseMotions(double gameTime) const;

private:
    static constexpr uint32_t kLoose = UINT32_MAX;  // the cell of a sprite in no cell
    // registryIndex_ of a sprite marked before Add: the largest index its bits hold, which
    // no slot reaches.
    static constexpr uint32_t kStillOnEnable = (1u << SpriteRenderer::kRegistryIndexBits) - 1;

    // 12 bytes a sprite: where it sits and its enable order. Its cell's entry names the sprite.
    struct Slot {
        uint32_t cell;    // index in cells_ of the cell holding it, or kLoose
        uint32_t at;      // its index in that cell (or in loose_)
        uint32_t serial;  // enable order, renumbered before it would wrap
    };

    static int32_t CellIndex(float world);
    static int64_t CellKey(int32_t cx, int32_t cy);
    uint32_t CellFor(int64_t key);
    // Calls f with the list of the cell (or loose_), whichever kind of list it is.
    template <class F>
    void WithBucket(uint32_t cell, F&& f) {
        if (cell == kLoose) {
            f(loose_);
        } else {
            f(cells_[cell]);
        }
    }
    SpriteRenderer* SpriteAt(size_t slot) const;
    bool Holds(const SpriteRenderer* s) const;
    void Place(size_t slot, SpriteRenderer* s, uint32_t cell);
    void Unplace(size_t slot);
    void CollectCell(int64_t key, const Rect& view, std::vector<SpriteRenderer*>& out) const;
    uint32_t SerialOf(const SpriteRenderer* s) const { return slots_[s->registryIndex_].serial; }
    void SortForDrawing(std::vector<SpriteRenderer*>& sprites) const;

    // A sprite's registryIndex_ is its slot. Paged, so a map of sprites carries no doubling slack.
    std::deque<Slot> slots_;
    std::deque<SpriteRenderer*> loose_;  // a map's buildings: paged as well
    std::vector<SpriteMotion*> motions_;
    // The still sprites by cell; a cell once made stays, so its index in cells_ does too.
    std::deque<std::vector<SpriteRenderer*>> cells_;
    std::unordered_map<int64_t, uint32_t> cellIndex_;  // cell key -> index in cells_
    // Before the enable order would wrap, the enabled sprites are numbered again from 1 in
    // the same order.
    void Renumber();
    uint32_t nextSerial_ = 1;
};

}  // namespace engine
