// Box geometry: bounds, point test and slab ray test.
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/render/WorldScale.h"

namespace engine {

// Works out the world box from the transform on every call, so the point and ray tests follow the
// object's current position and scale. Both tests rest on Bounds.
Rect BoxCollider2D::Bounds() const {
    const Vec3 s = WorldScale(transform());
    // A negative scale mirrors the offset, but the width and height must stay positive.
    const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    const Vec2 c = transform().position().xy() + Vec2{offset.x * s.x, offset.y * s.y};
    return {c.x - w / 2, c.y - h / 2, w, h};
}

bool BoxCollider2D::OverlapPoint(Vec2 p) const { return Bounds().Contains(p); }

bool BoxCollider2D::IntersectRay(Vec2 origin, Vec2 unitDir, float maxDistance, float& distance) const {
    const Rect b = Bounds();
    if (b.Contains(origin)) {
        distance = 0;
        return true;
    }
    // [tMin, tMax] is the stretch of the ray inside all slabs so far. For a box with x 2..4 and y
    // -1..1, a ray from (0, 0) along +x enters at 2.
    float tMin = 0, tMax = maxDistance;
    const float lo[2] = {b.x, b.y}, hi[2] = {b.x + b.width, b.y + b.height};
    const float o[2] = {origin.x, origin.y}, d[2] = {unitDir.x, unitDir.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this slab cannot be divided by its direction; it is either inside all
        // along or misses.
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] >= hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis], t1 = (hi[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return false;
    }
    distance = tMin;
    return true;
}

}  // namespace engine
