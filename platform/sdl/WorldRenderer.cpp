// World drawing: culled and sorted sprites in camera space, pixel-snapped so tiles meet
// without seams, and the overlay lines.
#include "platform/sdl/WorldRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/render/LineOverlay.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace sdl {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

struct Projection {
    float ppu, cx, cy, halfW, halfH, height;
    float X(float wx) const { return (wx - cx) * ppu + halfW; }
    float Y(float wy) const { return height - ((wy - cy) * ppu + halfH); }  // window y grows down
};

void DrawOverlay(SDL_Renderer* r, const engine::LineOverlay& lines, const Projection& p) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, Byte(lines.color.r), Byte(lines.color.g), Byte(lines.color.b), Byte(lines.color.a));
    // Two pixels wide when a tile is large on screen, so the grid reads at the close zoom.
    const float w = p.ppu >= 1.6f ? 2.0f : 1.0f;
    for (const auto& s : lines.segments) {
        const float x0 = p.X(s.from.x), y0 = p.Y(s.from.y), x1 = p.X(s.to.x), y1 = p.Y(s.to.y);
        if (x0 == x1 || y0 == y1) {
            const SDL_FRect bar{std::floor(std::min(x0, x1)), std::floor(std::min(y0, y1)), std::max(w, std::fabs(x1 - x0)),
                                std::max(w, std::fabs(y1 - y0))};
            SDL_RenderFillRectF(r, &bar);
        } else {
            SDL_RenderDrawLineF(r, x0, y0, x1, y1);
        }
    }
}

}  // namespace

void WorldRenderer::Draw(engine::Engine& engine, int width, int height) {
    items_.clear();
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        SDL_SetRenderDrawColor(renderer_, 20, 24, 32, 255);
        SDL_RenderClear(renderer_);
        return;
    }
    const engine::Color bg = cam->backgroundColor;
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(renderer_);

    const engine::Vec3 c = cam->transform().position();
    const Projection p{cam->PixelsPerUnit(), c.x, c.y, width / 2.0f, height / 2.0f, static_cast<float>(height)};
    const bool zooming = lastPixelsPerUnit_ != 0 && p.ppu != lastPixelsPerUnit_;
    lastPixelsPerUnit_ = p.ppu;
    const Sizing sizing = zooming ? Sizing::Stepped : Sizing::Exact;
    engine.services().sprites->Visible(cam->ViewRect(), visible_);
    for (size_t i = 0; i < visible_.size(); ++i) {
        engine::SpriteRenderer* s = visible_[i];
        const engine::Vec3 pos = s->transform().position();
        items_.push_back({s->sortingOrder, pos.z, pos.y, static_cast<uint32_t>(i), s});
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        if (a.y != b.y) return a.y > b.y;
        return a.rank < b.rank;
    });

    for (const Item& item : items_) {
        const engine::SpriteRenderer& s = *item.sprite;
        const engine::Rect r = s.WorldRect();
        // Edges rounded on their own, so neighbouring tiles share their border pixel.
        const int x0 = static_cast<int>(std::lround(p.X(r.x))), x1 = static_cast<int>(std::lround(p.X(r.x + r.width)));
        const int y0 = static_cast<int>(std::lround(p.Y(r.y + r.height))), y1 = static_cast<int>(std::lround(p.Y(r.y)));
        if (x1 <= x0 || y1 <= y0) continue;
        const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
        // Turned about their centre, sprites come turned from the cache; flipped or about another
        // pivot, SDL turns them.
        const int flip = (s.flipX ? SDL_FLIP_HORIZONTAL : 0) | (s.flipY ? SDL_FLIP_VERTICAL : 0);
        const bool cached = !flip && s.pivot == engine::Vec2{0.5f, 0.5f};
        const float cacheTurn = cached ? s.angle : 0, drawTurn = cached ? 0 : s.angle;
        SDL_Texture* tex = sprites_.Get(s.sprite, dst.w, dst.h, sizing, cacheTurn);
        SDL_SetTextureColorMod(tex, Byte(s.color.r), Byte(s.color.g), Byte(s.color.b));
        SDL_SetTextureAlphaMod(tex, Byte(s.color.a));
        if (flip || drawTurn != 0) {
            // SDL turns clockwise on a screen whose y grows down: the same sense as ours, negated.
            const SDL_Point centre{static_cast<int>(std::lround(s.pivot.x * static_cast<float>(dst.w))),
                                   static_cast<int>(std::lround((1 - s.pivot.y) * static_cast<float>(dst.h)))};
            SDL_RenderCopyEx(renderer_, tex, nullptr, &dst, -drawTurn, &centre, static_cast<SDL_RendererFlip>(flip));
        } else {
            SDL_RenderCopy(renderer_, tex, nullptr, &dst);
        }
    }

    if (const auto* lines = cam->gameObject().GetComponent<engine::LineOverlay>(); lines && lines->visible && lines->isActiveAndEnabled()) {
        DrawOverlay(renderer_, *lines, p);
    }
}

}  // namespace sdl
