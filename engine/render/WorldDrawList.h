// What a front end draws of the world through the main camera, in window pixels (y down):
// the background, the sprites the camera sees in draw order with pixel-snapped rectangles,
// and the line overlay (the build grid) when it is visible.
//
// Draw order: sorting order, then larger z first, then higher y first (a building lower on
// the screen stands in front of the one behind it), then the order sprites were enabled in.
// Only sprites overlapping the view are looked at after the registry's cull.
//
// Each draw carries a digest of what it puts on screen, and the list one of the whole picture,
// so a front end can tell what changed since the frame before without keeping the sprites.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Engine;
class LineOverlay;
class SpriteRenderer;

// World units to window pixels of the main camera's view.
struct WorldProjection {
    float ppu, cx, cy, halfW, halfH, height;
    float X(float wx) const { return (wx - cx) * ppu + halfW; }
    float Y(float wy) const { return height - ((wy - cy) * ppu + halfH); }  // window y grows down
};

struct WorldSpriteDraw {
    const SpriteRenderer* sprite;
    int x, y, w, h;  // window pixels; edges rounded on their own, so neighbouring tiles meet
    // The sprite, its picture, tint, turn, flips, pivot and rectangle: equal looks draw the
    // same pixels.
    uint64_t look;
};


class WorldDrawList {
public:
    // Collects this frame's list; false (nothing to draw but a plain background) with no camera.
    bool Collect(Engine& engine, int width, int height);

    Color background() const { return background_; }
    const WorldProjection& projection() const { return projection_; }
    const std::vector<WorldSpriteDraw>& sprites() const { return draws_; }
    // The overlay to draw over the sprites, or null.
    const LineOverlay* overlay() const { return overlay_; }
    // The zoom changed since the last frame: sprites may come in size steps meanwhile.
    bool zooming() const { return zooming_; }
    // What the world shows: equal digests, equal pictures (background, view, sprites, overlay).
    uint64_t digest() const { return digest_; }
    // Of the background and the view alone (a window size, a camera place and zoom).
    uint64_t viewDigest() const { return viewDigest_; }
    // Of the overlay as drawn; 0 with none.
    uint64_t overlayLook() const;

private:
    struct Item {
        int order;
        float z, y;
        uint32_t rank;  // position in the registry's list
        SpriteRenderer* sprite;
    };

    std::vector<SpriteRenderer*> visible_;
    std::vector<Item> items_;
    std::vector<WorldSpriteDraw> draws_;
    WorldProjection projection_{};
    Color background_{};
    const LineOverlay* overlay_ = nullptr;
    float lastPixelsPerUnit_ = 0;  // 0 before the first frame
    bool zooming_ = false;
    uint64_t digest_ = 0, viewDigest_ = 0;
};

}  // namespace engine
