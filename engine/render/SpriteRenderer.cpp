// Sprite geometry and registration with the engine's sprite registry.
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/WorldScale.h"

namespace engine {

const std::string& SpriteName::Empty() {
    static const std::string& empty = InternedName({});
    return empty;
}

Vec3 SpriteRenderer::WorldPosition() const {
    const Vec3 p = transform().position();
    if (offset.x == 0 && offset.y == 0) return p;
    const Vec3 s = WorldScale(transform());
    return {p.x + offset.x * s.x, p.y + offset.y * s.y, p.z};
}

Rect SpriteRenderer::WorldRect() const {
    const Vec3 p = WorldPosition();
    const Vec3 s = WorldScale(transform());
    const float w = size.x * scale * std::fabs(s.x);
    const float h = size.y * scale * std::fabs(s.y);
    return {p.x - pivot.x * w, p.y - pivot.y * h, w, h};
}

void SpriteRenderer::OnEnable() { engine().services().sprites->Add(this); }

void SpriteRenderer::OnDisable() { engine().services().sprites->Remove(this); }

}  // namespace engine
