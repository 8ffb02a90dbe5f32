// Which parts of the world a front end keeps drawn, and what it draws over them each frame.
//
// While the view rests, what has stopped changing (ground, coast, sea, standing buildings) is
// kept in square chunks of the screen, each a texture or canvas of the front end's. A chunk
// keeps the run of its sprites, in draw order, up to its first changing one (and the line
// overlay, the build grid, when all of them are kept); each frame the front end copies the
// chunks and draws over each, clipped to it, the rest of its sprites and the overlay. So the
// picture is pixel for pixel what drawing every sprite gives, and a chunk is drawn again only
// when what it keeps changes.
//
// A sprite counts as changing from the frame its look (WorldSpriteDraw::look) changes until it
// has kept its look for kSettleFrames planned frames; one seen for the first time is taken as
// settled. While the view moves (pan, zoom, a new screen size) there is no plan: every sprite
// is drawn directly and the chunks wait for the view to rest; every sprite then counts as seen
// for the first time (its look moved with the view), so the new view's chunks are made at once
// and what keeps changing leaves them on the frame after.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/WorldDrawList.h"

namespace engine {

class WorldLayerPlan {
public:
    static constexpr int kChunkPixels = 256;
    static constexpr uint32_t kSettleFrames = 30;

    struct Chunk {
        int x = 0, y = 0, w = 0, h = 0;  // screen pixels it covers (y down)
        std::vector<uint32_t> draws;     // indices of the list's draws overlapping it, in draw order
        size_t kept = 0;                 // how many of them lead and are settled
        bool keepsOverlay = false;       // all are kept, and the overlay over them
        bool redraw = false;             // this frame: what it keeps changed, draw it again
        bool valid = false;              // what it keeps is drawn (the front end says when not)
        uint64_t digest = 0;             // of what it keeps
        // Whether the front end draws anything over the chunk's copy this frame.
        bool HasOverlay(const WorldDrawList& list) const { return list.overlay() && !(valid && keepsOverlay); }
    };

    // Plans the frame; false while the view moves (draw every sprite directly).
    bool Plan(const WorldDrawList& list, int width, int height);
    // A chunk the front end could not draw (no texture to be had): drawn whole each frame.
    void Lost(Chunk& chunk) { chunk.valid = false; }

    std::vector<Chunk>& chunks() { return chunks_; }
    // Of the last plan: chunks drawn again, and sprites drawn over the chunks.
    size_t chunksRedrawn() const { return chunksRedrawn_; }
    size_t spritesOverChunks() const { return spritesOver_; }

private:
    struct Track {
        uint64_t look;
        uint32_t changedAt;  // frame of the last change
        uint32_t seenAt;     // frame it was last in view
    };

    bool Changing(const WorldSpriteDraw& d);
    void ForgetUnseen();
    void LayOut(int width, int height);
    void Sort(const WorldDrawList& list);

    // Keyed by the sprite's address, never followed: a sprite gone and another at its address
    // counts as a change of look.
    std::unordered_map<const SpriteRenderer*, Track> tracks_;
    std::vector<bool> changing_;
    std::vector<Chunk> chunks_;
    int columns_ = 0, rows_ = 0;
    uint64_t lastView_ = 0;
    uint32_t frame_ = 0;
    size_t chunksRedrawn_ = 0, spritesOver_ = 0;
};

}  // namespace engine
