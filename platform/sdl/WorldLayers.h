// The world drawn in layers. While the view rests, what has stopped changing (ground, coast,
// sea, standing buildings) is kept in textures of square chunks of the window; a frame copies
// the chunks and draws over each only its sprites that change (turning rotors, smoke, bars,
// the ship, effects) and whatever follows them there in draw order, clipped to the chunk. So
// the picture is pixel for pixel what drawing every sprite gives, and a chunk is drawn again
// only when one of its kept sprites changes. The line overlay (the build grid) lies over
// everything: a chunk whose sprites have all settled keeps it too, the others draw it after
// their changing sprites.
//
// A sprite counts as changing from the frame its look (WorldSpriteDraw::look) changes until it
// has kept its look for kSettleFrames drawn frames; a sprite seen for the first time is taken
// as settled. While the view moves (pan, zoom, a new window size) every sprite is drawn
// directly and the chunks wait for the view to rest.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/render/WorldDrawList.h"
#include "platform/sdl/SdlHandles.h"

namespace sdl {

class WorldLayers {
public:
    static constexpr int kChunkPixels = 256;
    static constexpr uint32_t kSettleFrames = 30;

    // Draw one sprite of the list, and the list's overlay, moved by (-dx, -dy) pixels into the
    // current target.
    using DrawSprite = std::function<void(const engine::WorldSpriteDraw&, int dx, int dy)>;
    using DrawOverlay = std::function<void(int dx, int dy)>;

    explicit WorldLayers(SDL_Renderer* renderer);

    // Fills the whole width x height target with the list's background and sprites.
    void Draw(const engine::WorldDrawList& list, int width, int height, const DrawSprite& draw, const DrawOverlay& overlay);

    // Of the last frame: chunks drawn again, and sprites drawn over the chunks.
    size_t chunksRedrawn() const { return chunksRedrawn_; }
    size_t spritesOverChunks() const { return spritesOver_; }

private:
    struct Track {
        uint64_t look;
        uint32_t changedAt;  // frame of the last change
        uint32_t seenAt;     // frame it was last in view
    };
    struct Chunk {
        TexturePtr texture;
        SDL_Rect rect{};              // window pixels it covers
        std::vector<uint32_t> draws;  // this frame: indices of the list's draws overlapping it
        size_t kept = 0;              // how many of them lead the chunk's draw order and are settled
        bool keepsOverlay = false;    // all are kept, and the overlay over them
        uint64_t digest = 0;          // of what its texture holds
        bool valid = false;
    };

    // Whether the draw's sprite changed within the last kSettleFrames frames.
    bool Changing(const engine::WorldSpriteDraw& d);
    void ForgetUnseen();
    void DrawDirect(const engine::WorldDrawList& list, const DrawSprite& draw, const DrawOverlay& overlay);
    void LayOut(int width, int height);
    void Sort(const engine::WorldDrawList& list);
    void Redraw(Chunk& chunk, const engine::WorldDrawList& list, const DrawSprite& draw, const DrawOverlay& overlay);
    void Clear(engine::Color background);

    SDL_Renderer* renderer_;
    Uint32 format_;
    bool targets_;  // the renderer can draw into textures
    std::unordered_map<const engine::SpriteRenderer*, Track> tracks_;
    std::vector<bool> changing_;
    std::vector<Chunk> chunks_;
    int columns_ = 0, rows_ = 0;
    uint64_t lastView_ = 0;
    uint32_t frame_ = 0;
    size_t chunksRedrawn_ = 0, spritesOver_ = 0;
};

}  // namespace sdl
