// Base of the 2D colliders that picking finds: a shape at the object's position plus an offset.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D : public Component {
public:
    Vec2 offset{};

    // World-space bounding box, with the object's scale.
    virtual Rect Bounds() const = 0;
    // Whether the world point lies inside (boxes are half-open: left/bottom edges in, right/top out).
    virtual bool OverlapPoint(Vec2 p) const = 0;
    // Distance along a unit direction at which the ray enters the shape (0 if it starts inside).
    virtual bool IntersectRay(Vec2 origin, Vec2 unitDir, float maxDistance, float& distance) const = 0;

    // A collider that moves after it was enabled must say so: it is then tested on every query
    // instead of living in the spatial grid. A still collider that was moved once can call Reindex().
    bool moving() const { return moving_; }
    void SetMoving(bool moving);
    void Reindex();

    Vec2 Centre() const;
    uint32_t enableSerial() const { return enableSerial_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    bool moving_ = false;
    bool registered_ = false;
    uint32_t enableSerial_ = 0;  // renumbered before it would wrap
    int cellX0_ = 0, cellY0_ = 0, cellX1_ = -1, cellY1_ = -1;  // indexed grid cells (inclusive)
};

}  // namespace engine
