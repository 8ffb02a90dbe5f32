// Sprite geometry and registration with the engine's sprite registry.
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/WorldScale.h"

namespace engine {

// Works out a sprite's pivot point and world rectangle from its object's transform at each call,
// storing neither, and keeps the sprite in the registry from enable until disable.
const std::string& SpriteName::Empty() {
    static const std::string& empty = InternedName({});
    return empty;
}

Vec3 SpriteRenderer::PivotAt(Vec3 worldScale) const {
    const Vec3 p = transform().position();
    return {p.x + offset.x * worldScale.x, p.y + offset.y * worldScale.y, p.z};
}

Vec3 SpriteRenderer::WorldPosition() const {
    // Without an offset the scale cannot move the pivot, so the walk up the parents is skipped.
    if (offset.x == 0 && offset.y == 0) return transform().position();
    return PivotAt(WorldScale(transform()));
}

Rect SpriteRenderer::WorldRect() const {
    const Vec3 s = WorldScale(transform());
    const Vec3 p = PivotAt(s);
    // A mirroring scale must not turn the width negative: size.x 32, scale 1 and s.x -2 give 64.
    const float w = size.x * scale * std::fabs(s.x);
    const float h = size.y * scale * std::fabs(s.y);
    return {p.x - pivot.x * w, p.y - pivot.y * h, w, h};
}

void SpriteRenderer::OnEnable() { engine().services().sprites->Add(this); }

void SpriteRenderer::OnDisable() { engine().services().sprites->Remove(this); }

}  // namespace engine
