// World drawing through the page: chunk canvases of what has settled, one call per other
// sprite, the overlay as lines.
#include "platform/web/CanvasWorld.h"

#include "engine/render/LineOverlay.h"
#include "engine/render/SpriteRenderer.h"
#include "platform/web/ColorBytes.h"
#include "platform/web/PageCalls.h"

namespace web {

void CanvasWorld::Collect(engine::Engine& engine, int width, int height) { list_.Collect(engine, width, height); }

void CanvasWorld::DrawSprite(const engine::WorldSpriteDraw& d, int exact, int dx, int dy) {
    const engine::SpriteRenderer& s = *d.sprite;
    const int flip = (s.flipX ? 1 : 0) | (s.flipY ? 2 : 0);
    // Turned counter-clockwise about the pivot with y up: on the canvas, a negative angle.
    vm_sprite(names_.Id(s.sprite), float(d.x - dx), float(d.y - dy), float(d.w), float(d.h), 0, exact, Byte(s.color.r),
              Byte(s.color.g), Byte(s.color.b), Byte(s.color.a), flip, -s.angle, s.pivot.x * float(d.w),
              (1 - s.pivot.y) * float(d.h), 0);
}

void CanvasWorld::DrawOverlay(int dx, int dy) {
    const engine::LineOverlay* lines = list_.overlay();
    if (!lines) return;
    const engine::WorldProjection& p = list_.projection();
    // Two pixels wide when a tile is large on screen, so the grid reads at the close zoom.
    const float w = p.ppu >= 1.6f ? 2.0f : 1.0f;
    const engine::Color c = lines->color;
    const float ox = float(dx), oy = float(dy);
    for (const auto& seg : lines->segments) {
        vm_line(p.X(seg.from.x) - ox, p.Y(seg.from.y) - oy, p.X(seg.to.x) - ox, p.Y(seg.to.y) - oy, w, Byte(c.r), Byte(c.g), Byte(c.b),
                Byte(c.a));
    }
}

void CanvasWorld::DrawDirect() {
    const engine::Color bg = list_.background();
    vm_clear(Byte(bg.r), Byte(bg.g), Byte(bg.b));
    const int exact = list_.zooming() ? 0 : 1;
    for (const engine::WorldSpriteDraw& d : list_.sprites()) DrawSprite(d, exact, 0, 0);
    DrawOverlay(0, 0);
}

void CanvasWorld::Compose(int width, int height) {
    if (list_.zooming() || !plan_.Plan(list_, width, height)) return DrawDirect();
    const engine::Color bg = list_.background();
    std::vector<engine::WorldLayerPlan::Chunk>& chunks = plan_.chunks();
    for (size_t i = 0; i < chunks.size(); ++i) {
        const engine::WorldLayerPlan::Chunk& c = chunks[i];
        if (!c.redraw) continue;
        vm_chunk_begin(static_cast<int>(i), engine::WorldLayerPlan::kChunkPixels);
        vm_clear(Byte(bg.r), Byte(bg.g), Byte(bg.b));
        for (size_t k = 0; k < c.kept; ++k) DrawSprite(list_.sprites()[c.draws[k]], 1, c.x, c.y);
        if (c.keepsOverlay) DrawOverlay(c.x, c.y);
        vm_chunk_end();
        // A picture not decoded yet is missing from the chunk: it is drawn again next time.
        if (vm_missed()) plan_.Lost(chunks[i]);
    }
    vm_screen_fit();
    for (size_t i = 0; i < chunks.size(); ++i) {
        const engine::WorldLayerPlan::Chunk& c = chunks[i];
        if (c.valid) vm_chunk_copy(static_cast<int>(i), c.x, c.y, c.w, c.h);
    }
    for (const engine::WorldLayerPlan::Chunk& c : chunks) {
        const bool overlayOver = c.HasOverlay(list_);
        if (c.valid && c.kept == c.draws.size() && !overlayOver) continue;
        vm_clip(float(c.x), float(c.y), float(c.w), float(c.h));
        if (!c.valid) vm_rect(float(c.x), float(c.y), float(c.w), float(c.h), Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
        for (size_t k = c.valid ? c.kept : 0; k < c.draws.size(); ++k) DrawSprite(list_.sprites()[c.draws[k]], 1, 0, 0);
        if (overlayOver) DrawOverlay(0, 0);
        vm_unclip();
    }
}

}  // namespace web
