// World drawing through the page: one call per sprite, the overlay as lines.
#include "platform/web/CanvasWorld.h"

#include "engine/render/LineOverlay.h"
#include "engine/render/SpriteRenderer.h"
#include "platform/web/ColorBytes.h"
#include "platform/web/PageCalls.h"

namespace web {

void CanvasWorld::Draw(engine::Engine& engine, int width, int height) {
    list_.Collect(engine, width, height);
    const engine::Color bg = list_.background();
    vm_clear(Byte(bg.r), Byte(bg.g), Byte(bg.b));
    const int exact = list_.zooming() ? 0 : 1;
    for (const engine::WorldSpriteDraw& d : list_.sprites()) {
        const engine::SpriteRenderer& s = *d.sprite;
        const int flip = (s.flipX ? 1 : 0) | (s.flipY ? 2 : 0);
        // Turned counter-clockwise about the pivot with y up: on the canvas, a negative angle.
        vm_sprite(names_.Id(s.sprite), float(d.x), float(d.y), float(d.w), float(d.h), 0, exact, Byte(s.color.r),
                  Byte(s.color.g), Byte(s.color.b), Byte(s.color.a), flip, -s.angle, s.pivot.x * float(d.w),
                  (1 - s.pivot.y) * float(d.h), 0);
    }
    const engine::LineOverlay* lines = list_.overlay();
    if (!lines) return;
    const engine::WorldProjection& p = list_.projection();
    // Two pixels wide when a tile is large on screen, so the grid reads at the close zoom.
    const float w = p.ppu >= 1.6f ? 2.0f : 1.0f;
    const engine::Color c = lines->color;
    for (const auto& seg : lines->segments) {
        vm_line(p.X(seg.from.x), p.Y(seg.from.y), p.X(seg.to.x), p.Y(seg.to.y), w, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    }
}

}  // namespace web
