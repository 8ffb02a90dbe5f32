// A circle collider (round pickable things such as the dragon).
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    float WorldRadius() const;
    Rect Bounds() const override;
    bool OverlapPoint(Vec2 p) const override;
    bool IntersectRay(Vec2 origin, Vec2 unitDir, float maxDistance, float& distance) const override;
};

}  // namespace engine
