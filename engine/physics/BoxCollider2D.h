// An axis-aligned box collider (the tile and building shape).
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    Rect Bounds() const override;
    bool OverlapPoint(Vec2 p) const override;
    bool IntersectRay(Vec2 origin, Vec2 unitDir, float maxDistance, float& distance) const override;
};

}  // namespace engine
