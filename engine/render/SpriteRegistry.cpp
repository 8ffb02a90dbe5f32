// The registry of enabled sprites: O(1) add/remove/mark, a grid of still sprites, culled and
// sorted draw lists.
#include "engine/render/SpriteRegistry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/EnableOrder.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteMotion.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

bool Overlaps(const Rect& r, const Rect& view) {
    return r.x + r.width >= view.x && r.x <= view.x + view.width && r.y + r.height >= view.y && r.y <= view.y + view.height;
}

template <class Sprites>
void CollectDrawn(const Sprites& sprites, const Rect& view, std::vector<SpriteRenderer*>& out) {
    for (SpriteRenderer* s : sprites) {
        if (s->Drawn() && Overlaps(s->WorldRect(), view)) out.push_back(s);
    }
}

}  // namespace

int32_t SpriteRegistry::CellIndex(float world) {
    // Far-off (or not finite) places share the outermost cells rather than overflow.
    const float c = std::floor(world / kCellSize);
    return c != c ? 0 : static_cast<int32_t>(std::clamp(c, -1e9f, 1e9f));
}

int64_t SpriteRegistry::CellKey(int32_t cx, int32_t cy) {
    return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32 | static_cast<uint32_t>(cy));
}

uint32_t SpriteRegistry::CellFor(int64_t key) {
    const auto [it, made] = cellIndex_.try_emplace(key, static_cast<uint32_t>(cells_.size()));
    if (made) cells_.emplace_back();
    return it->second;
}

SpriteRenderer* SpriteRegistry::SpriteAt(size_t slot) const {
    const Slot& s = slots_[slot];
    return s.cell == kLoose ? loose_[s.at] : cells_[s.cell][s.at];
}

bool SpriteRegistry::Holds(const SpriteRenderer* s) const {
    return s->registryIndex_ < slots_.size() && SpriteAt(s->registryIndex_) == s;
}

void SpriteRegistry::Place(size_t slot, SpriteRenderer* s, uint32_t cell) {
    slots_[slot].cell = cell;
    WithBucket(cell, [&](auto& bucket) {
        slots_[slot].at = static_cast<uint32_t>(bucket.size());
        bucket.push_back(s);
    });
}

void SpriteRegistry::Unplace(size_t slot) {
    const uint32_t at = slots_[slot].at;
    WithBucket(slots_[slot].cell, [&](auto& bucket) {
        bucket[at] = bucket.back();
        slots_[bucket[at]->registryIndex_].at = at;
        bucket.pop_back();
    });
}

void SpriteRegistry::Add(SpriteRenderer* s) {
    const bool still = s->registryIndex_ == kStillOnEnable;
    if (nextSerial_ == UINT32_MAX) Renumber();
    s->registryIndex_ = static_cast<uint32_t>(slots_.size());
    slots_.push_back({kLoose, 0, nextSerial_++});
    Place(s->registryIndex_, s, kLoose);
    if (still) MarkStill(s);
}

void SpriteRegistry::Renumber() {
    std::vector<Slot*> order;
    order.reserve(slots_.size());
    for (Slot& slot : slots_) order.push_back(&slot);
    nextSerial_ = RenumberInOrder(std::move(order), &Slot::serial);
}

void SpriteRegistry::Remove(SpriteRenderer* s) {
    if (!Holds(s)) return;
    const size_t i = s->registryIndex_, last = slots_.size() - 1;
    Unplace(i);
    if (i != last) {
        SpriteAt(last)->registryIndex_ = static_cast<uint32_t>(i);
        slots_[i] = slots_[last];
    }
    slots_.pop_back();
}

void SpriteRegistry::MarkStill(SpriteRenderer* s) {
    if (!Holds(s)) {
        s->registryIndex_ = kStillOnEnable;  // not enabled yet; the mark lives in the sprite itself
        return;
    }
    const size_t i = s->registryIndex_;
    Unplace(i);
    // A sprite sits in the cell of its lower left corner; one larger than a cell stays loose,
    // so a query only has to look one cell further left and down.
    const Rect r = s->WorldRect();
    const bool fits = r.width <= kCellSize && r.height <= kCellSize && std::isfinite(r.x) && std::isfinite(r.y);
    Place(i, s, fits ? CellFor(CellKey(CellIndex(r.x), CellIndex(r.y))) : kLoose);
}

void SpriteRegistry::AddMotion(SpriteMotion* m) {
    if (m->registered_) return;
    m->registered_ = true;
    m->motionSlot_ = motions_.size();
    motions_.push_back(m);
}

void SpriteRegistry::RemoveMotion(SpriteMotion* m) {
    if (!m->registered_) return;
    m->registered_ = false;
    SpriteMotion* last = motions_.back();
    motions_[m->motionSlot_] = last;
    last->motionSlot_ = m->motionSlot_;
    motions_.pop_back();
}

void SpriteRegistry::PoseMotions(double gameTime) const {
    for (SpriteMotion* m : motions_) m->Pose(gameTime);
}

void SpriteRegistry::CollectCell(int64_t key, const Rect& view, std::vector<SpriteRenderer*>& out) const {
    if (const auto it = cellIndex_.find(key); it != cellIndex_.end()) CollectDrawn(cells_[it->second], view, out);
}

void SpriteRegistry::Visible(const Rect& view, std::vector<SpriteRenderer*>& out) const {
    out.clear();
    CollectDrawn(loose_, view, out);
    const int64_t x0 = int64_t{CellIndex(view.x)} - 1, x1 = CellIndex(view.x + view.width);
    const int64_t y0 = int64_t{CellIndex(view.y)} - 1, y1 = CellIndex(view.y + view.height);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<int64_t>(cells_.size())) {
        // A view wider than the occupied grid: visiting what exists is cheaper.
        for (const std::vector<SpriteRenderer*>& sprites : cells_) CollectDrawn(sprites, view, out);
    } else {
        for (int64_t cx = x0; cx <= x1; ++cx) {
            for (int64_t cy = y0; cy <= y1; ++cy) CollectCell(CellKey(static_cast<int32_t>(cx), static_cast<int32_t>(cy)), view, out);
        }
    }
    SortForDrawing(out);
}

void SpriteRegistry::SortForDrawing(std::vector<SpriteRenderer*>& sprites) const {
    // Each sprite's keys are read once (its world z walks the parent chain, its enable order
    // is in its slot), not at every comparison. Made for each draw: kept, they would hold a
    // full map's worth once the whole map had been in view.
    struct Key {
        int order;
        float z;
        uint32_t serial;
        SpriteRenderer* sprite;
    };
    std::vector<Key> keys;
    keys.reserve(sprites.size());
    for (SpriteRenderer* s : sprites) keys.push_back({s->sortingOrder, s->transform().position().z, SerialOf(s), s});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.serial < b.serial;
    });
    for (size_t i = 0; i < keys.size(); ++i) sprites[i] = keys[i].sprite;
}

}  // namespace engine
