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

void CollectDrawn(const std::vector<SpriteRenderer*>& sprites, const Rect& view, std::vector<SpriteRenderer*>& out) {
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

std::vector<SpriteRenderer*>& SpriteRegistry::Bucket(int64_t cell) { return cell == kLoose ? loose_ : cells_[cell]; }

void SpriteRegistry::Place(size_t slot, int64_t cell) {
    std::vector<SpriteRenderer*>& bucket = Bucket(cell);
    slots_[slot].cell = cell;
    slots_[slot].at = bucket.size();
    bucket.push_back(slots_[slot].sprite);
}

void SpriteRegistry::Unplace(size_t slot) {
    std::vector<SpriteRenderer*>& bucket = Bucket(slots_[slot].cell);
    const size_t at = slots_[slot].at;
    bucket[at] = bucket.back();
    slots_[bucket[at]->registryIndex_].at = at;
    bucket.pop_back();
}

void SpriteRegistry::Add(SpriteRenderer* s) {
    const bool still = s->registryIndex_ == kStillOnEnable;
    s->registryIndex_ = static_cast<uint32_t>(slots_.size());
    if (nextSerial_ == UINT32_MAX) Renumber();
    s->registrySerial_ = nextSerial_++;
    slots_.push_back({s, kLoose, 0});
    Place(s->registryIndex_, kLoose);
    if (still) MarkStill(s);
}

void SpriteRegistry::Renumber() {
    std::vector<SpriteRenderer*> order;
    order.reserve(slots_.size());
    for (const Slot& slot : slots_) order.push_back(slot.sprite);
    nextSerial_ = RenumberInOrder(std::move(order), &SpriteRenderer::registrySerial_);
}

void SpriteRegistry::Remove(SpriteRenderer* s) {
    const size_t i = s->registryIndex_;
    if (i >= slots_.size() || slots_[i].sprite != s) return;
    Unplace(i);
    slots_[i] = slots_.back();
    slots_[i].sprite->registryIndex_ = static_cast<uint32_t>(i);
    slots_.pop_back();
}

void SpriteRegistry::MarkStill(SpriteRenderer* s) {
    const size_t i = s->registryIndex_;
    if (i >= slots_.size() || slots_[i].sprite != s) {
        s->registryIndex_ = kStillOnEnable;  // not enabled yet; the mark lives in the sprite itself
        return;
    }
    Unplace(i);
    // A sprite sits in the cell of its lower left corner; one larger than a cell stays loose,
    // so a query only has to look one cell further left and down.
    const Rect r = s->WorldRect();
    const bool fits = r.width <= kCellSize && r.height <= kCellSize && std::isfinite(r.x) && std::isfinite(r.y);
    Place(i, fits ? CellKey(CellIndex(r.x), CellIndex(r.y)) : kLoose);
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

void SpriteRegistry::CollectCell(int64_t cell, const Rect& view, std::vector<SpriteRenderer*>& out) const {
    if (const auto it = cells_.find(cell); it != cells_.end()) CollectDrawn(it->second, view, out);
}

void SpriteRegistry::Visible(const Rect& view, std::vector<SpriteRenderer*>& out) const {
    out.clear();
    CollectDrawn(loose_, view, out);
    const int64_t x0 = int64_t{CellIndex(view.x)} - 1, x1 = CellIndex(view.x + view.width);
    const int64_t y0 = int64_t{CellIndex(view.y)} - 1, y1 = CellIndex(view.y + view.height);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<int64_t>(cells_.size())) {
        // A view wider than the occupied grid: visiting what exists is cheaper.
        for (const auto& [cell, sprites] : cells_) CollectDrawn(sprites, view, out);
    } else {
        for (int64_t cx = x0; cx <= x1; ++cx) {
            for (int64_t cy = y0; cy <= y1; ++cy) CollectCell(CellKey(static_cast<int32_t>(cx), static_cast<int32_t>(cy)), view, out);
        }
    }
    std::sort(out.begin(), out.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        const float za = a->transform().position().z, zb = b->transform().position().z;
        if (za != zb) return za > zb;
        return a->registrySerial_ < b->registrySerial_;
    });
}

}  // namespace engine
