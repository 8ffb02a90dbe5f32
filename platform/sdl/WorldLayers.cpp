// Chunk textures of the settled world, and the changing sprites drawn over them.
#include "platform/sdl/WorldLayers.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {

// Draws the world either whole, or from chunk textures with the remaining sprites painted over
// them. Draw asks the plan first, then refreshes the chunks marked for redraw, copies the valid
// ones to the window, and finally draws under a clip what each texture lacks. textures_ runs
// parallel to the plan's chunks, so one index serves both.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Chunks hold the window's own pixel layout: blending into another layout could round
// differently from drawing into the window.
Uint32 TargetFormat(SDL_Renderer* r) {
    SDL_Window* w = SDL_RenderGetWindow(r);
    const Uint32 f = w ? SDL_GetWindowPixelFormat(w) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    return f == SDL_PIXELFORMAT_UNKNOWN ? Uint32{SDL_PIXELFORMAT_RGB888} : f;
}

}  // namespace

WorldLayers::WorldLayers(SDL_Renderer* renderer)
    : renderer_(renderer), format_(TargetFormat(renderer)), targets_(SDL_RenderTargetSupported(renderer) == SDL_TRUE) {}

WorldLayers::~WorldLayers() = default;

void WorldLayers::Clear(engine::Color bg) {
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(renderer_);
}

void WorldLayers::DrawDirect(const engine::WorldDrawList& list, const DrawSprite& draw, const DrawOverlay& overlay) {
    Clear(list.background());
    for (const engine::WorldSpriteDraw& d : list.sprites()) draw(d, 0, 0);
    if (list.overlay()) overlay(0, 0);
}

void WorldLayers::Redraw(engine::WorldLayerPlan::Chunk& c, size_t index, const engine::WorldDrawList& list, const DrawSprite& draw,
                         const DrawOverlay& overlay) {
    if (textures_.size() <= index) textures_.resize(index + 1);
    TexturePtr& texture = textures_[index];
    if (!texture) {
        const int side = engine::WorldLayerPlan::kChunkPixels;
        texture.reset(SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, side, side));
        // This leaves before the render target changes, so later drawing still goes to the window.
        if (!texture) return plan_.Lost(c);
        // Copying must replace the window's pixels, not blend with them: the layered path never
        // clears the window first.
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(renderer_, texture.get());
    Clear(list.background());
    // The first c.kept entries of c.draws belong in the texture. Subtracting the chunk's origin
    // makes them local: with c.x = 256, a sprite at x 300 lands at 44.
    for (size_t k = 0; k < c.kept; ++k) draw(list.sprites()[c.draws[k]], c.x, c.y);
    if (c.keepsOverlay) overlay(c.x, c.y);
    SDL_SetRenderTarget(renderer_, nullptr);
}

void WorldLayers::Draw(const engine::WorldDrawList& list, int width, int height, const DrawSprite& draw, const DrawOverlay& overlay) {
    if (!plan_.Plan(list, width, height) || !targets_) return DrawDirect(list, draw, overlay);
    std::vector<engine::WorldLayerPlan::Chunk>& chunks = plan_.chunks();
    for (size_t i = 0; i < chunks.size(); ++i) {
        if (chunks[i].redraw) Redraw(chunks[i], i, list, draw, overlay);
    }
    for (size_t i = 0; i < chunks.size(); ++i) {
        const engine::WorldLayerPlan::Chunk& c = chunks[i];
        if (!c.valid) continue;
        // Textures are full squares, so only the c.w by c.h corner is copied, at its own size
        // without scaling.
        const SDL_Rect src{0, 0, c.w, c.h}, dst{c.x, c.y, c.w, c.h};
        SDL_RenderCopy(renderer_, textures_[i].get(), &src, &dst);
    }
    for (engine::WorldLayerPlan::Chunk& c : chunks) {
        const bool overlayOver = c.HasOverlay(list);
        if (c.valid && c.kept == c.draws.size() && !overlayOver) continue;
        // A sprite listed by two chunks is drawn for each; without the clip its translucent pixels
        // would blend twice.
        const SDL_Rect clip{c.x, c.y, c.w, c.h};
        SDL_RenderSetClipRect(renderer_, &clip);
        // With 5 draws and 3 kept, a valid chunk still needs draws 3 and 4, an invalid one all
        // five.
        size_t from = c.kept;
        if (!c.valid) {
            // No texture to be had: this chunk is drawn whole.
            const engine::Color bg = list.background();
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
            SDL_RenderFillRect(renderer_, &clip);
            from = 0;
        }
        for (size_t k = from; k < c.draws.size(); ++k) draw(list.sprites()[c.draws[k]], 0, 0);
        if (overlayOver) overlay(0, 0);
    }
    // A clip left set would confine later drawing to the last chunk.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace sdl
