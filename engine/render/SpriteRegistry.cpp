// The registry of enabled sprites: O(1) add/remove, culled and sorted draw lists.
#include "engine/render/SpriteRegistry.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRegistry::Add(SpriteRenderer* s) {
    s->registryIndex_ = sprites_.size();
    s->registrySerial_ = nextSerial_++;
    sprites_.push_back(s);
}

void SpriteRegistry::Remove(SpriteRenderer* s) {
    const size_t i = s->registryIndex_;
    if (i >= sprites_.size() || sprites_[i] != s) return;
    sprites_[i] = sprites_.back();
    sprites_[i]->registryIndex_ = i;
    sprites_.pop_back();
}

void SpriteRegistry::Visible(const Rect& view, std::vector<SpriteRenderer*>& out) const {
    out.clear();
    for (SpriteRenderer* s : sprites_) {
        if (!s->Drawn()) continue;
        const Rect r = s->WorldRect();
        if (r.x + r.width < view.x || r.x > view.x + view.width) continue;
        if (r.y + r.height < view.y || r.y > view.y + view.height) continue;
        out.push_back(s);
    }
    std::sort(out.begin(), out.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        const float za = a->transform().position().z, zb = b->transform().position().z;
        if (za != zb) return za > zb;
        return a->registrySerial_ < b->registrySerial_;
    });
}

}  // namespace engine
