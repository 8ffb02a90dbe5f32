// Chunk textures of the settled world, and the changing sprites drawn over them.
#include "platform/sdl/WorldLayers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Digest.h"

namespace sdl {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A sprite out of view this many frames is forgotten (seen again, it counts as settled).
constexpr uint32_t kForgetFrames = 600;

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

bool WorldLayers::Changing(const engine::WorldSpriteDraw& d) {
    const auto [it, first] = tracks_.try_emplace(d.sprite, Track{d.look, frame_ - kSettleFrames, frame_});
    Track& t = it->second;
    t.seenAt = frame_;
    if (!first && t.look != d.look) {
        t.look = d.look;
        t.changedAt = frame_;
    }
    return frame_ - t.changedAt < kSettleFrames;
}

void WorldLayers::ForgetUnseen() {
    std::erase_if(tracks_, [this](const auto& entry) { return frame_ - entry.second.seenAt > kForgetFrames; });
}

void WorldLayers::Clear(engine::Color bg) {
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(renderer_);
}

void WorldLayers::DrawDirect(const engine::WorldDrawList& list, const DrawSprite& draw, const DrawOverlay& overlay) {
    Clear(list.background());
    for (const engine::WorldSpriteDraw& d : list.sprites()) draw(d, 0, 0);
    if (list.overlay()) overlay(0, 0);
    spritesOver_ = list.sprites().size();
}

void WorldLayers::LayOut(int width, int height) {
    const int columns = (width + kChunkPixels - 1) / kChunkPixels, rows = (height + kChunkPixels - 1) / kChunkPixels;
    if (columns == columns_ && rows == rows_) return;
    columns_ = columns;
    rows_ = rows;
    chunks_.resize(static_cast<size_t>(columns * rows));
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            Chunk& c = chunks_[static_cast<size_t>(j * columns + i)];
            c.rect = {i * kChunkPixels, j * kChunkPixels, std::min(kChunkPixels, width - i * kChunkPixels),
                      std::min(kChunkPixels, height - j * kChunkPixels)};
            c.valid = false;
        }
    }
}

void WorldLayers::Sort(const engine::WorldDrawList& list) {
    for (Chunk& c : chunks_) c.draws.clear();
    const std::vector<engine::WorldSpriteDraw>& draws = list.sprites();
    for (size_t k = 0; k < draws.size(); ++k) {
        const engine::WorldSpriteDraw& d = draws[k];
        const int i0 = std::max(0, d.x / kChunkPixels), i1 = std::min(columns_ - 1, (d.x + d.w - 1) / kChunkPixels);
        const int j0 = std::max(0, d.y / kChunkPixels), j1 = std::min(rows_ - 1, (d.y + d.h - 1) / kChunkPixels);
        for (int j = j0; j <= j1; ++j) {
            for (int i = i0; i <= i1; ++i) chunks_[static_cast<size_t>(j * columns_ + i)].draws.push_back(static_cast<uint32_t>(k));
        }
    }
}

void WorldLayers::Redraw(Chunk& c, const engine::WorldDrawList& list, const DrawSprite& draw, const DrawOverlay& overlay) {
    if (!c.texture) {
        c.texture.reset(SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, kChunkPixels, kChunkPixels));
        if (!c.texture) return;
        SDL_SetTextureBlendMode(c.texture.get(), SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(renderer_, c.texture.get());
    Clear(list.background());
    for (size_t k = 0; k < c.kept; ++k) draw(list.sprites()[c.draws[k]], c.rect.x, c.rect.y);
    if (c.keepsOverlay) overlay(c.rect.x, c.rect.y);
    SDL_SetRenderTarget(renderer_, nullptr);
    c.valid = true;
    ++chunksRedrawn_;
}

void WorldLayers::Draw(const engine::WorldDrawList& list, int width, int height, const DrawSprite& draw, const DrawOverlay& overlay) {
    ++frame_;
    chunksRedrawn_ = spritesOver_ = 0;
    const std::vector<engine::WorldSpriteDraw>& draws = list.sprites();
    changing_.resize(draws.size());
    for (size_t k = 0; k < draws.size(); ++k) changing_[k] = Changing(draws[k]);
    if (frame_ % kForgetFrames == 0) ForgetUnseen();

    const uint64_t view = list.viewDigest();
    const bool resting = view == lastView_;
    lastView_ = view;
    if (!resting || !targets_) {
        for (Chunk& c : chunks_) c.valid = false;
        DrawDirect(list, draw, overlay);
        return;
    }
    LayOut(width, height);
    Sort(list);
    const uint64_t lines = list.overlayLook();
    for (Chunk& c : chunks_) {
        size_t kept = 0;
        uint64_t digest = 0;
        while (kept < c.draws.size() && !changing_[c.draws[kept]]) digest = engine::MixDigest(digest, draws[c.draws[kept++]].look);
        const bool keepsOverlay = kept == c.draws.size() && lines != 0;
        digest = engine::MixDigest(engine::MixDigest(digest, uint64_t{kept}), keepsOverlay ? lines : 0);
        if (!c.valid || c.digest != digest) {
            c.kept = kept;
            c.keepsOverlay = keepsOverlay;
            c.digest = digest;
            Redraw(c, list, draw, overlay);
        }
    }
    for (Chunk& c : chunks_) {
        if (!c.valid) continue;
        const SDL_Rect src{0, 0, c.rect.w, c.rect.h};
        SDL_RenderCopy(renderer_, c.texture.get(), &src, &c.rect);
    }
    for (Chunk& c : chunks_) {
        const bool overlayOver = list.overlay() && !(c.valid && c.keepsOverlay);
        if (c.valid && c.kept == c.draws.size() && !overlayOver) continue;
        SDL_RenderSetClipRect(renderer_, &c.rect);
        if (!c.valid) {
            // No texture to be had: this chunk is drawn whole.
            const engine::Color bg = list.background();
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
            SDL_RenderFillRect(renderer_, &c.rect);
            c.kept = 0;
        }
        for (size_t k = c.kept; k < c.draws.size(); ++k) draw(draws[c.draws[k]], 0, 0);
        if (overlayOver) overlay(0, 0);
        spritesOver_ += c.draws.size() - c.kept;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace sdl
