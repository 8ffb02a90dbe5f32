// Circle geometry: bounds, point test and ray entry distance.
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/WorldScale.h"

namespace engine {

// Tests a world circle whose radius follows the larger axis scale: radius 0.5 under scale (2, 1)
// becomes 1.
float CircleCollider2D::WorldRadius() const {
    const Vec3 s = WorldScale(transform());
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

Rect CircleCollider2D::Bounds() const {
    const float r = WorldRadius();
    const Vec2 c = Centre();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

bool CircleCollider2D::OverlapPoint(Vec2 p) const {
    const Vec2 d = p - Centre();
    const float r = WorldRadius();
    return d.x * d.x + d.y * d.y <= r * r;
}

bool CircleCollider2D::IntersectRay(Vec2 origin, Vec2 unitDir, float maxDistance, float& distance) const {
    if (OverlapPoint(origin)) {
        distance = 0;
        return true;
    }
    const Vec2 m = origin - Centre();
    const float r = WorldRadius();
    // Solves t² + 2bt + c = 0, which holds only for a unit direction. With the centre 5 ahead and
    // radius 1, b is -5, c is 24, disc is 1 and the entry is at 4.
    const float b = m.x * unitDir.x + m.y * unitDir.y;
    const float c = m.x * m.x + m.y * m.y - r * r;
    const float disc = b * b - c;
    // The origin is outside by now, so b > 0 means the ray points away from the circle.
    if (b > 0 || disc < 0) return false;
    const float t = -b - std::sqrt(disc);
    if (t > maxDistance) return false;
    distance = std::max(0.0f, t);
    return true;
}

}  // namespace engine
