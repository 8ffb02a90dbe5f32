// Settled sprites by chunk, and the changing ones over them.
#include "engine/render/WorldLayerPlan.h"

#include <algorithm>

#include "engine/core/Digest.h"

namespace engine {

namespace {
// A sprite out of view this many frames is forgotten (seen again, it counts as settled).
constexpr uint32_t kForgetFrames = 600;
}  // namespace

// Looks up or starts the sprite's track and says whether it must stay out of the chunks. A new
// track is dated kSettleFrames back, so it is settled at once; the unsigned subtraction may wrap
// in early frames, but the age still comes out as 30.
bool WorldLayerPlan::Changing(const WorldSpriteDraw& d) {
    const auto [it, first] = tracks_.try_emplace(d.sprite, Track{d.look, frame_ - kSettleFrames, frame_});
    Track& t = it->second;
    t.seenAt = frame_;
    if (!first && t.look != d.look) {
        t.look = d.look;
        t.changedAt = frame_;
    }
    // A look that changed in frame 100 is changing up to frame 129 and settled from 130.
    return frame_ - t.changedAt < kSettleFrames;
}

// Plan calls this once in kForgetFrames frames, so an unseen track can last up to 1200 frames
// before it goes.
void WorldLayerPlan::ForgetUnseen() {
    std::erase_if(tracks_, [this](const auto& entry) { return frame_ - entry.second.seenAt > kForgetFrames; });
}

void WorldLayerPlan::LayOut(int width, int height) {
    // Rounded up so a partial chunk covers the remainder: 1080 pixels make 5 columns, the last
    // starting at 1024 and cut to 56 wide.
    const int columns = (width + kChunkPixels - 1) / kChunkPixels, rows = (height + kChunkPixels - 1) / kChunkPixels;
    if (columns == columns_ && rows == rows_) return;
    columns_ = columns;
    rows_ = rows;
    chunks_.resize(static_cast<size_t>(columns * rows));
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            Chunk& c = chunks_[static_cast<size_t>(j * columns + i)];
            c.x = i * kChunkPixels;
            c.y = j * kChunkPixels;
            c.w = std::min(kChunkPixels, width - c.x);
            c.h = std::min(kChunkPixels, height - c.y);
            c.valid = false;
        }
    }
}

void WorldLayerPlan::Sort(const WorldDrawList& list) {
    for (Chunk& c : chunks_) c.draws.clear();
    const std::vector<WorldSpriteDraw>& draws = list.sprites();
    for (size_t k = 0; k < draws.size(); ++k) {
        const WorldSpriteDraw& d = draws[k];
        // The last covered pixel is x + w - 1: a draw at 246, 10 wide, ends at 255 and stays in
        // chunk 0, while one at 250 also enters chunk 1. Past the right edge i0 exceeds i1 and
        // nothing is added.
        const int i0 = std::max(0, d.x / kChunkPixels), i1 = std::min(columns_ - 1, (d.x + d.w - 1) / kChunkPixels);
        const int j0 = std::max(0, d.y / kChunkPixels), j1 = std::min(rows_ - 1, (d.y + d.h - 1) / kChunkPixels);
        for (int j = j0; j <= j1; ++j) {
            for (int i = i0; i <= i1; ++i) chunks_[static_cast<size_t>(j * columns_ + i)].draws.push_back(static_cast<uint32_t>(k));
        }
    }
}

bool WorldLayerPlan::Plan(const WorldDrawList& list, int width, int height) {
    ++frame_;
    chunksRedrawn_ = 0;
    const std::vector<WorldSpriteDraw>& draws = list.sprites();
    // Stands for a moving view, where every sprite is drawn directly; a resting one counts anew
    // below.
    spritesOver_ = draws.size();
    const bool resting = list.viewDigest() == lastView_;
    lastView_ = list.viewDigest();
    if (!resting) {
        // Every look changes with the view: what changes by itself is learnt again once it rests.
        tracks_.clear();
        for (Chunk& c : chunks_) c.valid = false;
        return false;
    }
    changing_.resize(draws.size());
    // Asked once per draw before the chunks are walked, since one sprite can lie in several of
    // them.
    for (size_t k = 0; k < draws.size(); ++k) changing_[k] = Changing(draws[k]);
    if (frame_ % kForgetFrames == 0) ForgetUnseen();

    LayOut(width, height);
    Sort(list);
    const uint64_t lines = list.overlayLook();
    spritesOver_ = 0;
    for (Chunk& c : chunks_) {
        // Keeping stops at the first changing sprite: with the third of four changing, kept is 2,
        // and the settled fourth is still drawn over the chunk so the order holds.
        size_t kept = 0;
        uint64_t digest = 0;
        while (kept < c.draws.size() && !changing_[c.draws[kept]]) digest = MixDigest(digest, draws[c.draws[kept++]].look);
        // The overlay lies above all sprites, so it can be kept only when none is left to draw
        // over the chunk.
        const bool keepsOverlay = kept == c.draws.size() && lines != 0;
        digest = MixDigest(MixDigest(digest, uint64_t{kept}), keepsOverlay ? lines : 0);
        c.redraw = !c.valid || c.digest != digest;
        if (c.redraw) {
            c.kept = kept;
            c.keepsOverlay = keepsOverlay;
            c.digest = digest;
            // Set before the front end has drawn anything; if it cannot, it calls Lost, and the
            // next plan asks for the redraw again.
            c.valid = true;
            ++chunksRedrawn_;
        }
        // Counted per chunk, so a sprite crossing two chunks can count twice.
        spritesOver_ += c.draws.size() - c.kept;
    }
    return true;
}

}  // namespace engine
