// World drawing with SDL: textures of the listed sprites and the overlay lines.
#include "platform/sdl/WorldRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LineOverlay.h"
#include "engine/render/SpriteRenderer.h"

namespace sdl {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Moved by (-dx, -dy) pixels, for a chunk texture.
void DrawOverlay(SDL_Renderer* r, const engine::LineOverlay& lines, const engine::WorldProjection& p, int dx = 0, int dy = 0) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, Byte(lines.color.r), Byte(lines.color.g), Byte(lines.color.b), Byte(lines.color.a));
    // Two pixels wide when a tile is large on screen, so the grid reads at the close zoom.
    const float w = p.ppu >= 1.6f ? 2.0f : 1.0f;
    for (const auto& s : lines.segments) {
        const float x0 = p.X(s.from.x), y0 = p.Y(s.from.y), x1 = p.X(s.to.x), y1 = p.Y(s.to.y);
        if (x0 == x1 || y0 == y1) {
            const SDL_FRect bar{std::floor(std::min(x0, x1)) - static_cast<float>(dx), std::floor(std::min(y0, y1)) - static_cast<float>(dy),
                                std::max(w, std::fabs(x1 - x0)), std::max(w, std::fabs(y1 - y0))};
            SDL_RenderFillRectF(r, &bar);
        } else {
            SDL_RenderDrawLineF(r, x0 - static_cast<float>(dx), y0 - static_cast<float>(dy), x1 - static_cast<float>(dx), y1 - static_cast<float>(dy));
        }
    }
}

}  // namespace

void WorldRenderer::Draw(engine::Engine& engine, int width, int height) {
    Collect(engine, width, height);
    Compose(width, height);
}

void WorldRenderer::Collect(engine::Engine& engine, int width, int height) { list_.Collect(engine, width, height); }

void WorldRenderer::Compose(int width, int height) {
    if (list_.zooming()) {
        const engine::Color bg = list_.background();
        SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
        SDL_RenderClear(renderer_);
        for (const engine::WorldSpriteDraw& d : list_.sprites()) DrawSprite(d, 0, 0, Sizing::Stepped);
        if (const engine::LineOverlay* lines = list_.overlay()) DrawOverlay(renderer_, *lines, list_.projection());
        return;
    }
    layers_.Draw(
        list_, width, height, [this](const engine::WorldSpriteDraw& d, int dx, int dy) { DrawSprite(d, dx, dy, Sizing::Exact); },
        [this](int dx, int dy) { DrawOverlay(renderer_, *list_.overlay(), list_.projection(), dx, dy); });
}

void WorldRenderer::DrawSprite(const engine::WorldSpriteDraw& d, int dx, int dy, Sizing sizing) {
    const engine::SpriteRenderer& s = *d.sprite;
    const SDL_Rect dst{d.x - dx, d.y - dy, d.w, d.h};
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

}  // namespace sdl
