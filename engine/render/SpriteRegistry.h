// Every enabled SpriteRenderer of the running engine, and the draw list of what a view shows.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SpriteRenderer;

class SpriteRegistry {
public:
    void Add(SpriteRenderer* s);
    void Remove(SpriteRenderer* s);
    size_t size() const { return sprites_.size(); }

    // Fills `out` with the drawn sprites overlapping `view`, in draw order (back to front):
    // sorting order, then larger world z first, then the order they were enabled in.
    void Visible(const Rect& view, std::vector<SpriteRenderer*>& out) const;

private:
    std::vector<SpriteRenderer*> sprites_;
    uint64_t nextSerial_ = 1;
};

}  // namespace engine
